#pragma once
#include "core/string/ZKIdentifier.h"
#include "input/IZKAInputHandler.h"

class IIALInputState;
class IZKUForceFeedbackDevice;

// A short soft rumble whenever the remote starts or stops pointing at the screen.
class ZKRumbleInputHandler : public IZKAInputHandler
{
public:
    ZKRumbleInputHandler(IZKUForceFeedbackDevice& device, IIALInputState const& state);

    void activate() override {}
    void deactivate() override {}
    void update() override;

private:
    ZKIdentifier mFeedbackId;
    IZKUForceFeedbackDevice& mDevice;
    IIALInputState const& mState;
    bool mPointerValid = false;
};
