#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUVector2.h"
#include "core/math/ZKUVector3.h"
#include "entity/IZKCameraController.h"
#include "game/camera/IQXCameraStageViewController.h"
#include "game/camera/QXCameraStageViewAltCamTransition.h"
#include "game/camera/QXCameraStageViewAutoTracking.h"
#include "game/camera/QXCameraStageViewAutoZoom.h"
#include "game/camera/QXCameraStageViewManualZoom.h"
#include "game/camera/QXCameraStageViewPreRoll.h"
#include "game/camera/QXCameraStageViewRotation.h"
#include "game/camera/QXCameraStageViewZoomToggle.h"
#include "game/camera/QXCameraTransitionEssentials.h"

class IQXEmbeddedCameraFinder;
class IZKErrorHandler;
class IZKPropertyMap;
class IZKUMessageHandler;
class IZKUTimekeeper;
class QXBackdropCameraManager;
class QXCameraMagicMoment;
class ZKCameraBase;
class ZKGUIMessage;
class ZKPropertyValue;
struct RALSetupInfo;

// The controller of an exhibit's stage-view camera. It owns one object per feature (rotation, zoom
// toggle, manual and automatic zoom, auto-tracking, pre-roll, alternate cameras), and each frame
// exactly one of them moves the camera: the alternate cameras while their menu runs, else the
// pre-roll flight, else an automatic zoom, else tracking, else the pointer's free turning and the
// manual zoom. States: 0 zoomed out, 1 zoomed in, 2 manual zoom, 3 tracking started, 4 tracking,
// 5 alternate-camera menu; "CameraZoomedIn" and "CameraZoomedOut" are sent on entering 1 and 0.
// Its messages count only while its camera is its backdrop's active one and no pre-roll or
// alternate-camera flight runs. A placement that turns non-finite is refused, with one report, and
// the last good placement kept.
class QXCameraStageViewController : public IZKCameraController, public IQXCameraStageViewController
{
public:
    enum State
    {
        kZoomedOut,
        kZoomedIn,
        kManualZoom,
        kTrackingStarted,
        kTracking,
        kAlternateCameras
    };
    static constexpr float kTrackTimeMinimum = 0.5f;
    static constexpr float kPreciseEpsilon = 0.0001f;
    static constexpr float kApparentDistance = 1.25f;

    // Current and last sent value of the tool well's rotation indicator; the constants are seconds
    // per unit of change.
    struct RotationIndicator
    {
        static constexpr float kFadeInTime = 0.25f;
        static constexpr float kFadeOutTime = 1.0f;
        ZKUVector2 current;
        ZKUVector2 lastSent{1.0f, 1.0f};
    };

    QXCameraStageViewController(ZKCameraBase& camera, IZKPropertyMap const& map, IQXEmbeddedCameraFinder const& finder,
                                QXBackdropCameraManager& cameras, IZKUTimekeeper const& timekeeper,
                                IZKUMessageHandler& bus, unsigned int id, RALSetupInfo const& screen,
                                IZKErrorHandler& errors);
    ~QXCameraStageViewController() override;
    QXCameraStageViewController(QXCameraStageViewController const&) = delete;
    QXCameraStageViewController& operator=(QXCameraStageViewController const&) = delete;

    // IZKCameraController
    void activateController() override;
    void processMessage(ZKUMessage const& message) override;
    void update() override;
    unsigned int getId() const override { return mId; }
    void snapshotCurrentState() override;
    void setActivationStateBySnapshot() override { mActivateFromSnapshot = true; }
    IZKCameraTransitionEssentials const* getDefaultState() const override { return &mDefaultState; }
    void setDefaultState(IZKCameraTransitionEssentials const* state) override { mDefaultState.init(state); }
    IZKCameraTransitionEssentials const* getBackwardTransitionState() const override
    {
        return &mBackwardTransitionState;
    }
    void setBackwardTransitionState(IZKCameraTransitionEssentials const* state) override
    {
        mBackwardTransitionState.init(state);
    }
    ZKUVector3 getApparentCameraPosition() const override { return mApparentCameraPosition; }
    // Takes a snapshot looking from the orbit at lookAt with the field of view (the default one
    // for null); the camera is not moved.
    bool snapshotStateByLookAt(ZKUVector3 const& lookAt, float* fieldOfView) override;
    bool isSuitableForMagicMoment() const override;

    // IQXCameraStageViewController
    void defineCursorPosition(ZKUCoord2D const& point, bool valid) override;
    void zoom(float amount) override;
    void autoZoom(ZKUCoord2D const& point) override;
    void tempZoomOut() override;
    bool inProgress() const override;
    bool canCancelProgress() const override;
    bool canAutoTrack() const override { return mAutoTrackingAllowed; }
    bool hasAlternateCameras() const override { return mAltCams.hasAlternateCameras(); }
    void stopRotation() override { mRotation.stopRotation(); }
    void triggerAlternateCamerasUI() override;
    bool inAlternateCamerasUIState() const override { return mState == kAlternateCameras; }
    bool isTracking() const override { return mState == kTrackingStarted || mState == kTracking; }
    bool usesBitmapRotationMask() const override { return mRotation.usesBitmapRotationMask(); }

    void setState(State state, bool notify);
    State getState() const { return mState; }
    void resetToZoomOutState();
    void resetToDefaultView();
    void zoomOutFromZoomIn();
    QXCameraTransitionEssentials const& getSnapshotState() const { return mSnapshotState; }
    float getDefaultFOV() const { return 2.0f * mDefaultHalfFOV; }
    float getLowestPitchZoomFOV() const { return mLowestPitchZoomFOV; }
    float getLowestZoomInDirectionHeight() const { return mLowestZoomInDirectionHeight; }
    RotationIndicator const& getRotationIndicator() const { return mRotationIndicator; }
    QXCameraStageViewRotation& getRotation() { return mRotation; }
    QXCameraStageViewZoomToggle const& getZoomToggle() const { return mZoomToggle; }
    QXCameraStageViewPreRoll const& getPreRoll() const { return mPreRoll; }
    QXCameraStageViewAutoZoom const& getAutoZoom() const { return mAutoZoom; }
    QXCameraStageViewAutoZoom& getAutoZoom() { return mAutoZoom; }
    QXCameraStageViewAutoTracking& getAutoTracking() { return mAutoTracking; }
    QXCameraStageViewManualZoom const& getManualZoom() const { return mManualZoom; }
    QXCameraStageViewAltCamTransition& getAltCams() { return mAltCams; }

private:
    bool acceptsMessages() const;
    void startAutoTracking(IZKPropertyMap const& request);
    QXCameraMagicMoment* findMagicMomentCamera(IZKPropertyMap const& request) const;
    bool prepareMagicMomentCamera(QXCameraMagicMoment& moment, IZKPropertyMap const& request);
    void switchToMagicMomentCamera(IZKPropertyMap const& request);
    void updateTrackTime(float dt);
    // The one mover of the frame; true when the camera changed.
    bool moveCamera(float dt, ZKUVector2& indicatorTarget);
    // Refuses a placement that turned non-finite.
    void keepFinitePlacement();
    void calculateApparentCameraPosition();
    void calculateMinPitchParams();
    void createUIUpdateMessage();
    void updateIndicator(ZKUVector2 const& target, float dt);
    void startZoomTo(QXCameraStageViewRotation::View const& view, float fieldOfView, float duration);
    ZKUCoord2D screenCentre() const;

    ZKCameraBase& mCamera;
    IZKUTimekeeper const& mTimekeeper;
    QXBackdropCameraManager& mCameras;
    RALSetupInfo const& mScreen;
    IZKErrorHandler& mErrors;
    float mDefaultHalfFOV;
    QXCameraStageViewZoomToggle mZoomToggle;
    float mZoomInTime = 0.5f;
    float mZoomOutTime = 0.5f;
    bool mAutoTrackingAllowed = false;
    QXCameraStageViewRotation mRotation;
    QXCameraStageViewPreRoll mPreRoll;
    QXCameraStageViewAutoZoom mAutoZoom;
    QXCameraStageViewAutoTracking mAutoTracking;
    QXCameraStageViewManualZoom mManualZoom;
    QXCameraStageViewAltCamTransition mAltCams;
    bool mActivateFromSnapshot = false;
    float mSnapshotYaw = 0.0f;
    float mSnapshotPitch = 0.0f;
    QXCameraTransitionEssentials mSnapshotState;
    State mState = kZoomedOut;
    float mTrackTime = 0.0f;
    IZKUMessageHandler& mBus;
    QXCameraTransitionEssentials mDefaultState;
    QXCameraTransitionEssentials mBackwardTransitionState;
    unsigned int mId;
    ZKUVector3 mApparentCameraPosition;
    float mCameraHeight = 0.0f;
    float mOrbitDistance = 0.0f;
    bool mObjectHeld = false;
    RotationIndicator mRotationIndicator;
    ZKGUIMessage* mpIndicatorMessage = nullptr;
    ZKPropertyValue* mpIndicatorX = nullptr;
    ZKPropertyValue* mpIndicatorY = nullptr;
    float mLowestPitchZoomFOV;
    float mLowestZoomInDirectionHeight = 0.0f;
    QXCameraTransitionEssentials mLastGoodPlacement;
    bool mNonFiniteReported = false;
};
