#pragma once
#include "logic/rules/IZKActionFactory.h"

class IZKUMessageHandler;

// Builds an action reporting "IntValue" hearts (default 1) earned with the description's entity.
class ZKSendEarnedHeartsMessageActionFactory final : public IZKActionFactory
{
public:
    explicit ZKSendEarnedHeartsMessageActionFactory(IZKUMessageHandler& bus) : mBus(bus) {}

    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    IZKUMessageHandler& mBus;
};
