#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKAllocator.h"
#include "entity/IZKCameraController.h"
#include "game/camera/QXCameraMagicMomentExtension.h"
#include "game/camera/QXCameraTransitionEssentials.h"
#include "game/camera/QXLocalizationTransformCalculator.h"

#include <vector>

class IQXEmbeddedCameraFinder;
class IZKErrorHandler;
class IZKEntityMgr;
class IZKPropertyMap;
class IZKUMessageHandler;
class IZKUTimekeeper;
class QXBackdropCameraManager;
class QXCameraMagicMoment;
class ZKStringToken;

// Flies the magic-moment camera to its authored view carried over to the animal (the view is
// authored relative to the scene locator "AnimalAnchor", optionally blending to "FinalAnimalAnchor"
// during the approach, and scaled by the animal's "EntityScale"), holds it there, may cut to an
// additional view on a camera request, and on "SwitchToStageViewCamera" flies back to the stage
// camera's view and hands the camera back to it. Letterbox bars ("x_LetterboxTop" and
// "x_LetterboxBottom", when the setting has them) slide in and out, and the screen blur fades in
// and out through "UpdateMagicMomentBlur"; "MagicMomentCameraFinished" ends the blur once per
// moment. States: 0 idle, 1 approaching, 2 holding, 3 waiting to leave, 4 leaving.
class QXCameraMagicMomentController : public IZKCameraController
{
public:
    enum State
    {
        kIdle = 0,
        kApproaching = 1,
        kHolding = 2,
        kWaitingToLeave = 3,
        kLeaving = 4
    };
    enum LetterBoxState
    {
        kLetterBoxOff = 0,
        kLetterBoxOpening = 1,
        kLetterBoxShown = 2,
        kLetterBoxClosing = 4
    };
    enum eLBPlacementType
    {
        kParked = 0,
        kOpening = 1,
        kClosing = 2,
        kFullyShown = 3
    };
    static constexpr float kBlurFadeTime = 0.5f;
    static constexpr float kFinalAnchorExtraTime = 0.1f;

    // A description whose "AnimalAnchor" or "PlateAnchor" names no locator of the scene takes the
    // identity anchor, respectively a plate distance of 1, with a report.
    QXCameraMagicMomentController(QXCameraMagicMoment& camera, IZKPropertyMap const& map,
                                  IZKEntityMgr& entities, IQXEmbeddedCameraFinder const& finder,
                                  QXBackdropCameraManager& cameras, IZKUTimekeeper const& timekeeper,
                                  IZKUMessageHandler& bus, IZKErrorHandler& errors, unsigned int id);

    // IZKCameraController
    void activateController() override;
    void deactivateController() override;
    void processMessage(ZKUMessage const& message) override;
    void update() override;
    unsigned int getId() const override { return mId; }
    IZKCameraTransitionEssentials const* getDefaultState() const override { return &mDefaultState; }
    void setDefaultState(IZKCameraTransitionEssentials const* state) override { mDefaultState.init(state); }
    IZKCameraTransitionEssentials const* getBackwardTransitionState() const override
    {
        return &mBackwardTransitionState;
    }
    // Only between moments.
    void setBackwardTransitionState(IZKCameraTransitionEssentials const* state) override;

    // A cut to the first valid additional view with the descriptor, flown in seconds; false when
    // none has it or the camera is not approaching or holding.
    bool switchToAdditionalCamera(ZKStringToken const& descriptor, float seconds);
    // The view of the authored relative view at the animal's transform and scale.
    void transformToEntityWorld(QXCameraTransitionEssentials const& relative, ZKUTransform const& animal,
                                float scale, QXCameraTransitionEssentials& out) const;

    State getState() const { return mState; }
    float getPlateDistance() const { return mPlateDistance; }
    float getDuration() const { return mDuration; }

private:
    using Extensions = std::vector<QXCameraMagicMomentExtension,
                                   ZKAllocator<QXCameraMagicMomentExtension, kAllocBucketGeneral>>;

    bool canSwitchToAdditionalCameras() const;
    void switchToStageViewCamera();
    // Whether the camera was written.
    bool updateCamera();
    void adjustFinalStateByAnimalMovement(float x);
    void updateLetterBoxAndBlur();
    void updateLetterBoxPlacement(eLBPlacementType type);
    void findLetterBoxes();
    void updateScreenBlurValue(float value);
    void disableScreenBlur();
    IZKEntity* animal();

    QXCameraMagicMoment& mCamera;
    IZKEntityMgr& mEntities;
    QXBackdropCameraManager& mCameras;
    IZKUTimekeeper const& mTimekeeper;
    IZKUMessageHandler& mBus;
    ZKEntityHandle mLetterBoxTop;
    ZKEntityHandle mLetterBoxBottom;
    QXCameraTransitionEssentials mRelativeView;
    QXCameraTransitionEssentials mTargetView;
    QXCameraTransitionEssentials mDefaultState;
    QXCameraTransitionEssentials mBackwardTransitionState;
    QXCameraTransitionEssentials mFrom;
    QXCameraTransitionEssentials mTo;
    unsigned int mId;
    Extensions mExtensions;
    QXLocalizationTransformCalculator mLocalization;
    ZKUTransform mLastAnimalTransform;
    float mLastProgress = 0.0f;
    ZKUTransform mLetterBoxTopRest;
    ZKUTransform mLetterBoxBottomRest;
    float mLetterBoxCutOff = 0.1f;
    float mPlateDistance = 1.0f;
    float mTransitionTime = 2.0f;
    float mReverseTransitionTime = 2.0f;
    float mLetterBoxTransitionTime = 0.3f;
    float mElapsed = 0.0f;
    float mLetterBoxTime = 0.0f;
    float mBlurTime = 0.0f;
    float mDuration = 2.0f;
    float mAnimalStartHeight = 0.0f;
    float mTargetHeight = 0.0f;
    float mDisengageDelay = 0.0f;
    float mAnimalScale = 1.0f;
    State mState = kIdle;
    LetterBoxState mLetterBoxState = kLetterBoxOff;
    bool mLetterBoxJustShown = false;
    bool mBlurOn = false;
    bool mFixedTarget = false;
};
