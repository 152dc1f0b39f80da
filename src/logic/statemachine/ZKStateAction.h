#pragma once
#include "logic/statemachine/IZKStateAction.h"

class IZKAction;

// Three owned actions, one for each moment; a state with nothing to do at a moment has a null
// action of data there, never a missing one.
class ZKStateAction final : public IZKStateAction
{
public:
    ZKStateAction(IZKAction* enter, IZKAction* update, IZKAction* exit)
        : mEnter(enter), mUpdate(update), mExit(exit)
    {
    }
    ZKStateAction(ZKStateAction const&) = delete;
    ZKStateAction& operator=(ZKStateAction const&) = delete;
    ~ZKStateAction() override;

    void executeOnEnter() override;
    void executeOnUpdate() override;
    void executeOnExit() override;

private:
    IZKAction* mEnter;
    IZKAction* mUpdate;
    IZKAction* mExit;
};
