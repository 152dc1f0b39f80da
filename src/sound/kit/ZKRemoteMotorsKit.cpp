/*
 * Writes each stop to the kit's recorder, as "WPADControlMotor 2 stop".
 */
#include "sound/kit/ZKRemoteMotorsKit.h"

#include "soundkit/SoundKitRecorder.h"

#include <string>

void ZKRemoteMotorsKit::stopMotor(int channel)
{
    SoundKitRecorder::record("WPADControlMotor " + std::to_string(channel) + " stop");
}
