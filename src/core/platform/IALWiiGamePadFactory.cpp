/*
 * Makes the pad for a channel and holds a callback that picks the pointer mode and data format for
 * each kind of extension. The pad's constructor installs its own extension callback, so this one
 * acts only if the library calls it before then.
 */
#include "core/platform/IALWiiGamePadFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/platform/IALWiiGamePad.h"

#include "console/WPAD.h"

IALWiiGamePad* IALWiiGamePadFactory::createGamePad(int channel, IIALInputState& inputState,
                                                   IPALInputEventListener& listener, WALWindow* window)
{
    WPADSetExtensionCallback(channel, ExtensionCallback);
    // The caller has to delete the pad; the pad's static table only refers to it.
    return new (kAllocBucketInput) IALWiiGamePad(inputState, listener, channel, window);
}

void IALWiiGamePadFactory::ExtensionCallback(int channel, int kind)
{
    switch (kind)
    {
    case WPAD_DEV_CORE:
        WPADControlDpd(channel, WPAD_DPD_EXPANDED);
        WPADSetDataFormat(channel, WPAD_FMT_CORE_ACC_DPD_FULL);
        break;
    case WPAD_DEV_FREESTYLE:
        WPADControlDpd(channel, WPAD_DPD_STANDARD);
        WPADSetDataFormat(channel, WPAD_FMT_FREESTYLE_ACC_DPD);
        break;
    case WPAD_DEV_CLASSIC:
        WPADControlDpd(channel, WPAD_DPD_STANDARD);
        WPADSetDataFormat(channel, WPAD_FMT_CLASSIC_ACC_DPD);
        break;
    // Other kinds leave the pointer mode and data format unchanged.
    default:
        break;
    }
}
