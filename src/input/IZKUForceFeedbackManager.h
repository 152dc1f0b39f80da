#pragma once

class IZKUForceFeedbackDevice;
class ZKIdentifier;

// Owns one rumble device per player.
class IZKUForceFeedbackManager
{
public:
    virtual ~IZKUForceFeedbackManager() = default;
    // The player's new device, which replaces an earlier one; owned by the manager.
    virtual IZKUForceFeedbackDevice* createForceFeedbackDeviceForPlayer(int player) = 0;
    // Null when the player has none.
    virtual IZKUForceFeedbackDevice* getForceFeedbackDeviceForPlayer(int player) = 0;
    virtual void sendForceFeedbackEvent(ZKIdentifier const& id, int player) = 0;
};
