/*
 * Gives the first count channels the same accelerometer and pointer settings, then passes the
 * pointer scale once to the system layer, which takes it without a channel.
 */
#include "core/platform/IALWiiRemoteSensitivitySetter.h"

#include "core/platform/SAL.h"

#include "console/KPAD.h"

void IALWiiRemoteSensitivitySetter::setSensitivity(int count, float accPlayRadius, float accSensitivity,
                                                   float posPlayRadius, float posSensitivity,
                                                   float pointerScaleX, float pointerScaleY)
{
    for (int channel = 0; channel < count; ++channel)
    {
        KPADSetAccParam(channel, accPlayRadius, accSensitivity);
        KPADSetPosParam(channel, posPlayRadius, posSensitivity);
    }
    // Without a system layer the scale is dropped, but the channel settings above still hold.
    if (SAL* sal = SAL::getInstance())
    {
        sal->setPointerScale(pointerScaleX, pointerScaleY);
    }
}
