#pragma once
#include "sound/kit/IZKRemoteMotors.h"

// Until the remotes' motors are driven, a stop is recorded with the kit's calls (and in the sound
// trace), so the HOME-menu handling shows which motors it stopped.
class ZKRemoteMotorsKit : public IZKRemoteMotors
{
public:
    void stopMotor(int channel) override;
};
