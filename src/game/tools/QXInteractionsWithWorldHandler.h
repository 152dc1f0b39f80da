#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "input/IZKAInputHandler.h"
#include "input/ZKInputCommandInterpreter.h"

class IIALInputState;
class IZKPropertyMap;
class IZKUMessageHandler;
class IZKUTimekeeper;
class ZKInteractionTrigger;

// A long press of the action button (A or the left mouse button) on the world turns the player's
// hand into the rollover hand: once the press has lasted longer than "ClickTimeoutToRollover" (the
// interaction parameters; 0 when absent, so the next frame), SetInputMode asks for the rollover mode
// every frame until the button is let go. A press on an entity that keeps the button for itself
// ("OverridesActionButtonClick") never does.
class QXInteractionsWithWorldHandler : public IZKAInputHandler
{
public:
    QXInteractionsWithWorldHandler(IZKUMessageHandler& bus, IZKUTimekeeper const& time,
                                   ZKInteractionTrigger const& trigger, IIALInputState const& state, int player,
                                   ZKURefCountedPtr<IZKPropertyMap> const& parameters);

    void activate() override;
    void deactivate() override {}
    void update() override;

private:
    static constexpr float kNotPressed = -1.0f;

    ZKInputCommandInterpreter mCommands;
    ZKInteractionTrigger const& mTrigger;
    IIALInputState const& mState;
    IZKUMessageHandler& mBus;
    IZKUTimekeeper const& mTime;
    ZKURefCountedPtr<IZKPropertyMap> mRequest;
    ZKURefCountedPtr<IZKPropertyMap> mParameters;
    bool mPressed = false;
    float mPressTime = kNotPressed;
};
