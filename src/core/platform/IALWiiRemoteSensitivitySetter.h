#pragma once

// Sets the remotes' accelerometer and pointer sensitivity and the pointer scale.
class IALWiiRemoteSensitivitySetter
{
public:
    void setSensitivity(int count, float accPlayRadius, float accSensitivity, float posPlayRadius,
                        float posSensitivity, float pointerScaleX, float pointerScaleY);
};
