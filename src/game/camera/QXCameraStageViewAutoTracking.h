#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUVector2.h"
#include "core/math/ZKUVector3.h"
#include "game/camera/QXCameraStageViewTrackingPoint.h"
#include "game/camera/QXCameraTransitionEssentials.h"

class IZKErrorHandler;
class IZKPropertyMap;
class QXCameraStageViewRotation;
class QXCameraStageViewZoomToggle;
class ZKCameraBase;

// Keeps a tracked animal framed by the stage-view camera: first a smooth move to a view centred on
// its look-at point (one of its "CameraTracking" points) with a field of view from its distance
// and size, then, settled, it holds the point inside a tolerance box around the screen centre,
// turning only as much as needed, and recentres it gently once it is back inside.
class QXCameraStageViewAutoTracking
{
public:
    static constexpr int kMaxTrackingPoints = 2;
    static constexpr float kInnerBox = 0.15f;
    static constexpr float kOuterBox = 0.4f;
    static constexpr float kCentringGain = 10.0f;
    static constexpr float kResetDelay = 1.0f;
    static constexpr float kSlowFactor = 2.0f;
    // A frame time of 0 counts as this in the settled corrections.
    static constexpr float kDefaultFrameTime = 0.033f;

    // zoomTime is the controller's zoom-in time, read on every move.
    QXCameraStageViewAutoTracking(ZKCameraBase& camera, IZKPropertyMap const& map,
                                  QXCameraStageViewZoomToggle const& zoomToggle, QXCameraStageViewRotation& rotation,
                                  float const& zoomTime, IZKErrorHandler& errors);

    // A start request ("Entity", "PlayerID", "CycleDirection"); false when refused or without an
    // entity. announce tells whether a new animal is tracked (not a cycle to its next point).
    bool init(IZKPropertyMap const& request, bool& announce);
    // One frame of tracking. Always true.
    bool update(float dt);
    void reset();
    void setCustomZoom(float fieldOfView, bool applyNow, bool temporary);
    void resetToDefaultZoom(bool delayed);
    void reallyResetToDefaultZoom();
    void resetZoomParams();

    bool isValid() const { return mValid; }
    bool hasCustomZoom() const { return mCustomZoom; }
    int getPointCount() const { return mPointCount; }
    int getCurrentPoint() const { return mCurrentPoint; }
    QXCameraStageViewTrackingPoint const& getPoint(int index) const { return mPoints[index]; }
    float getTransitionTime() const { return mTransitionTime; }
    float getTargetYaw() const { return mTargetYaw; }
    float getTargetFOV() const { return mTargetFOV; }
    IZKEntity const* getEntity() const { return mEntity.getConst(); }

    // Screen position of a world point: the edges at +-0.5.
    ZKUVector2 calculateScreenPoint(ZKUVector3 const& point);
    // 0 inside the inner box (edges included), 1 on or beyond the outer box, a blend between.
    static float focusTolerance(ZKUVector2 const& p);
    static ZKUVector2 projectToFocusToleranceBox(ZKUVector2 const& p);
    float calculateTransitionTime() const;
    // Start and target of the move, for a test that sets up a move of its own.
    void setMove(float startYaw, float targetYaw, float targetFOV);

private:
    bool shouldSwitchToNewTrackingEntity(bool cyclePresent, int cycle) const;
    void readTrackingPoints();
    void switchToNextTrackingPoint();
    void updateTrackingPoints();
    void initOffsetBalancing();
    float getActiveOffset(float y) const;
    float getBalanceOffset(float y) const;
    ZKUVector3 getBalancedLookAt();
    void adjustLookAtData(bool settled, float dt);
    // Screen offset as (pitch, yaw) deltas at the camera's present view.
    ZKUVector2 toAngles(ZKUVector2 const& offset) const;
    void setTarget(ZKUVector2 const& angles);
    void adjustTrackLocation(ZKUVector2 const& p, float dt);
    void adjustTrackLocationSlowly(ZKUVector2 const& p, float dt, float tolerance);
    void centralizeTrackLocation(ZKUVector2 const& p, float dt);

    ZKCameraBase& mCamera;
    QXCameraStageViewZoomToggle const& mZoomToggle;
    QXCameraStageViewRotation& mRotation;
    IZKErrorHandler& mErrors;
    ZKEntityHandle mEntity;
    int mPointCount = 0;
    int mCurrentPoint = 0;
    QXCameraStageViewTrackingPoint mPoints[kMaxTrackingPoints];
    float mActiveOffset = 0.0f;
    float mBalanceOffset = 0.0f;
    QXCameraTransitionEssentials mStart;
    ZKUVector3 mTargetPosition;
    ZKUVector3 mTargetDirection;
    float mTargetFOV = 0.0f;
    float const& mZoomTime;
    float mTransitionTime = 0.0f;
    float mElapsed = 0.0f;
    float mResetTimer = 0.0f;
    float mStartPitch = 0.0f;
    float mTargetPitch = 0.0f;
    float mStartYaw = 0.0f;
    float mTargetYaw = 0.0f;
    float mMaxSpinRate = 3.0f;
    float mCachedTangent = 0.0f;
    float mCorrectionSpeed = 1.0f;
    float mCustomZoomFOV = 1.0f;
    bool mCustomZoom = false;
    bool mCustomZoomTemporary = false;
    bool mTangentCached = false;
    bool mCorrecting = false;
    bool mSlowMove = false;
    bool mResetPending = false;
    bool mValid = false;
    bool mBalancing = false;
};
