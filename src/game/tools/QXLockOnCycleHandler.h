#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/message/ZKUListener.h"
#include "input/IZKAInputHandler.h"
#include "input/ZKInputCommandInterpreter.h"

class IIALInputState;
class IZKEntity;
class IZKPickingRayProvider;
class IZKRCameraMgr;
class IZKSettingManager;

// The direction pad's lock-on requests to the stage-view camera. Up (a short press) locks on to the
// trackable entity nearest the pointer ray, or steps to the next one while tracking; Left and Right
// step around the camera to the next trackable entity; Down (a short press) stops tracking.
class QXLockOnCycleHandler : public IZKAInputHandler, public ZKUListener
{
public:
    // Commands of the pad: previous, lock, next and stop.
    static constexpr int kPrevious = -1;
    static constexpr int kLock = 0;
    static constexpr int kNext = 1;
    static constexpr int kStop = 2;
    // Up and Down count only when released within this hold, in seconds.
    static constexpr float kShortPress = 0.25f;

    QXLockOnCycleHandler(IZKRCameraMgr const& cameras, IIALInputState const& state, IZKPickingRayProvider const& ray,
                         IZKSettingManager const& settings, IZKUMessageHandler& bus);
    ~QXLockOnCycleHandler() override;
    QXLockOnCycleHandler(QXLockOnCycleHandler const&) = delete;
    QXLockOnCycleHandler& operator=(QXLockOnCycleHandler const&) = delete;

    // Takes the stage-view camera's tracking state; without tracking nothing is locked.
    void activate() override;
    void deactivate() override;
    void update() override;
    void processMessage(ZKUMessage const& message) override;
    void handleCycleToNextEntity(int direction);

    bool isTracking() const { return mTracking; }

private:
    IZKEntity* findNextEntity(int direction) const;

    IZKRCameraMgr const& mCameras;
    IZKSettingManager const& mSettings;
    ZKEntityHandle mLocked;
    IIALInputState const& mState;
    IZKPickingRayProvider const& mRay;
    ZKInputCommandInterpreter mCommands;
    bool mTracking = false;
};
