#pragma once

// The remotes' rumble motors, as the sound player stops them when the HOME menu opens or closes.
class IZKRemoteMotors
{
public:
    virtual ~IZKRemoteMotors() = default;
    virtual void stopMotor(int channel) = 0;
};
