/*
 * Compares the pointer's validity with that of the previous update and sends one feedback event
 * when the two differ.
 */
#include "input/ZKRumbleInputHandler.h"

#include "core/platform/IIALInputState.h"
#include "input/IZKUForceFeedbackDevice.h"

ZKRumbleInputHandler::ZKRumbleInputHandler(IZKUForceFeedbackDevice& device, IIALInputState const& state)
    : mFeedbackId(ZKStringToken("ShortRumbleSoft")), mDevice(device), mState(state)
{
}

void ZKRumbleInputHandler::update()
{
    bool const valid = mState.getPointerValid();
    // The stored state starts false, so a pointer already valid at the first update rumbles too.
    if (valid != mPointerValid)
    {
        mDevice.sendForceFeedbackEvent(mFeedbackId);
    }
    mPointerValid = valid;
}
