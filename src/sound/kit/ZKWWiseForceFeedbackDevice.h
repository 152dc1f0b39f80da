#pragma once
#include "input/IZKUForceFeedbackDevice.h"

class IZKUGUIDGenerator;
class ZKUTimekeeper;
class ZKWWiseForceFeedbackManager;
class ZKWWiseSoundManager;

// One player's remote motor as a sound-kit game object. Inactive until switched on; frequency-limited
// events of all ids share one 350 ms window.
class ZKWWiseForceFeedbackDevice : public IZKUForceFeedbackDevice
{
public:
    static constexpr int kLimitMilliseconds = 350;

    ZKWWiseForceFeedbackDevice(ZKWWiseForceFeedbackManager const& manager, ZKWWiseSoundManager& sound,
                               ZKUTimekeeper const& time, IZKUGUIDGenerator& guids, int player);
    // Unroutes the player's motor.
    ~ZKWWiseForceFeedbackDevice() override;
    ZKWWiseForceFeedbackDevice(ZKWWiseForceFeedbackDevice const&) = delete;
    ZKWWiseForceFeedbackDevice& operator=(ZKWWiseForceFeedbackDevice const&) = delete;

    void sendForceFeedbackEvent(ZKIdentifier const& id) override;
    void setDeviceActive(bool active) override { mActive = active; }

private:
    ZKWWiseForceFeedbackManager const& mManager;
    ZKWWiseSoundManager& mSound;
    ZKUTimekeeper const& mTime;
    unsigned long mGameObject = static_cast<unsigned long>(-1);
    int mPlayer;
    unsigned int mGUID;
    int mLastLimitedEvent = 0;
    bool mActive = false;
};
