#pragma once
#include "core/string/ZKStringToken.h"
#include "entity/IZKCameraController.h"
#include "game/camera/QXCameraTransitionEssentials.h"
#include "property/value/ZKPropertyMapMessage.h"

class IZKErrorHandler;
class IZKPropertyMap;
class IZKUMessageHandler;
class IZKUTimekeeper;
class QXBackdropCameraManager;
class ZKCameraBase;

// Flies the transition camera in "TransitionTime" seconds (default 1) from where it stands to the
// placement of the backdrop's camera "TransitionCamera", along s = t² of the elapsed share t, then
// sends "GoToStoryState" with the "TransitionEndedMessage" map at once.
// States: created, armed by activation (the target's placement taken), running on
// "StartCameraTransition", finished. Activated again after it ran, it flies anew from the camera's
// present placement and announces its end again. A target the backdrop lacks leaves it unarmed,
// with a report.
class QXCameraTransitionController : public IZKCameraController
{
public:
    enum State
    {
        kCreated,
        kArmed,
        kRunning,
        kFinished
    };

    QXCameraTransitionController(ZKCameraBase& camera, IZKPropertyMap& map,
                                 QXBackdropCameraManager& cameras, IZKUTimekeeper const& timekeeper,
                                 IZKUMessageHandler& bus, IZKErrorHandler& errors, unsigned int id);

    void activateController() override;
    void processMessage(ZKUMessage const& message) override;
    void update() override;
    unsigned int getId() const override { return mId; }

    State getState() const { return mState; }
    float getElapsed() const { return mElapsed; }

private:
    static constexpr float kTimeTolerance = 1.0e-4f;

    void place(float s);

    ZKCameraBase& mCamera;
    IZKUTimekeeper const& mTimekeeper;
    IZKUMessageHandler& mBus;
    IZKErrorHandler& mErrors;
    QXBackdropCameraManager& mCameras;
    ZKStringToken mTargetName;
    float mTransitionTime = 1.0f;
    QXCameraTransitionEssentials mFrom;
    QXCameraTransitionEssentials mTo;
    State mState = kCreated;
    float mElapsed = 0.0f;
    ZKPropertyMapMessage mEndMessage;
    unsigned int mId;
};
