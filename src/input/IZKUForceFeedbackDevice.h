#pragma once

class ZKIdentifier;

// One player's rumble motor, driven by force-feedback ids ("ShortRumbleSoft", ...).
class IZKUForceFeedbackDevice
{
public:
    virtual ~IZKUForceFeedbackDevice() = default;
    virtual void sendForceFeedbackEvent(ZKIdentifier const& id) = 0;
    virtual void setDeviceActive(bool active) = 0;
};
