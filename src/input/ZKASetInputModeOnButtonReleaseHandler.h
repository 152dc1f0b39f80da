#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/platform/IALButton.h"
#include "input/IZKAInputHandler.h"

class IIALInputState;
class IZKPropertyMap;
class IZKUMessageHandler;

// Sends the player to a mode in every update in which a button is up; the switch normally removes
// the handler, which ends the repetition.
class ZKASetInputModeOnButtonReleaseHandler : public IZKAInputHandler
{
public:
    ZKASetInputModeOnButtonReleaseHandler(IZKUMessageHandler& bus, IIALInputState const& state,
                                          IALButton button, int mode, int player);

    void activate() override {}
    void deactivate() override {}
    void update() override;

private:
    IALButton mButton;
    IIALInputState const& mState;
    IZKUMessageHandler& mBus;
    ZKURefCountedPtr<IZKPropertyMap> mMap;
};
