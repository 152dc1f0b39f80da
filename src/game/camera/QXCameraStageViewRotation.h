#pragma once
#include "core/math/ZKUCoord2D.h"
#include "core/math/ZKUVector2.h"
#include "core/math/ZKUVector3.h"
#include "game/camera/QXCameraBoundaryDriver.h"

class IQXEmbeddedCameraFinder;
class IZKPropertyMap;
class ZKCameraBase;
struct RALSetupInfo;

// Turns the stage-view camera about a pivot of its backdrop. The camera's placement at creation is
// the home view; yaw swings the camera about the world's vertical axis through the pivot, pitch
// tilts its view about its own horizontal axis, both relative to the home view and held inside
// the home view's edges widened by the description's margins. The pointer near the screen edges
// drives it through a boundary driver. It also answers clamped views for wanted directions without
// moving the camera, for the zoom, tracking and alternate-camera moves.
class QXCameraStageViewRotation
{
public:
    // Radians before a side limit over which turning toward it slows to a stop, at the home view.
    static constexpr float kSlowDownMargin = 0.16f;
    // The aspect the side margins are given for.
    static constexpr float kReferenceAspect = 1.3333f;

    struct View
    {
        ZKUVector3 position;
        ZKUVector3 direction;
        float pitch = 0.0f;
        float yaw = 0.0f;
    };

    QXCameraStageViewRotation(ZKCameraBase& camera, IZKPropertyMap const& map, IQXEmbeddedCameraFinder const& finder,
                              RALSetupInfo const& screen);

    void defineCursorPosition(ZKUCoord2D const& point, bool valid, bool tracking);
    // One frame of pointer turning; true when the camera moved.
    bool adjustPosition(float dt, bool zoomedIn);
    // The turning step for given rates (radians a second); true when the camera moved.
    bool adjustPosition(float dt, float yawRate, float pitchRate, bool zoomedIn);
    void stopRotation() { mDriver.stopDrive(); }
    void resetPitchYaw();

    // The clamped view looking along direction with the field of view.
    View calculatePosDirPitchYaw(float fieldOfView, ZKUVector3 const& direction) const;
    // The clamped view after adding the deltas to the present angles.
    View adjustPitchYaw(float fieldOfView, float pitchDelta, float yawDelta) const;
    // The view of given angles, unclamped.
    View viewFor(float pitch, float yaw) const;
    // The slow-down factor near a side limit for a yaw rate; scales rate.
    float adjustSpinRateByProximityToLimits(float yaw, float halfFovX, float& rate) const;

    ZKUVector3 const& getPivot() const { return mPivot; }
    ZKUVector3 const& getOffset() const { return mOffset; }
    ZKUVector3 const& getHomeDirection() const { return mHomeDirection; }
    float getPitch() const { return mPitch; }
    float getYaw() const { return mYaw; }
    void setPitch(float pitch) { mPitch = pitch; }
    void setYaw(float yaw) { mYaw = yaw; }
    float getMinYaw() const { return mMinYaw; }
    float getMaxYaw() const { return mMaxYaw; }
    float getMinPitch() const { return mMinPitch; }
    float getMaxPitch() const { return mMaxPitch; }
    float getMaxSpinVert() const { return mMaxSpinVert; }
    float getMinZoomedInPitch() const { return mMinZoomedInPitch; }
    void setMinZoomedInPitch(float pitch) { mMinZoomedInPitch = pitch; }
    bool usesBitmapRotationMask() const { return mUseBitmapRotationMask; }
    void setCursorOverRotationMask(bool over) { mDriver.setRotationAllowed(over); }
    ZKUVector2 const& getIndicatorFactor() const { return mIndicatorFactor; }
    QXCameraBoundaryDriver& getDriver() { return mDriver; }

private:
    void initProperties(IZKPropertyMap const& map, IQXEmbeddedCameraFinder const& finder);
    void calculateRotationConstants(IZKPropertyMap const& map);
    // Pitch and yaw clamped to the limits of a field of view.
    void clamp(float fieldOfView, float& pitch, float& yaw) const;
    float halfFovX(float halfFovY) const;

    ZKCameraBase& mCamera;
    ZKUVector3 mPitchAxis;
    ZKUVector3 mOffset;
    ZKUVector3 mPivot;
    ZKUVector3 mHomeDirection;
    float mMaxSpinVert;
    float mMaxSpinHor;
    float mSpinEaseInTime = 0.5f;
    float mMinPitch = 0.0f;
    float mMaxPitch = 0.0f;
    float mMinZoomedInPitch = 0.0f;
    float mMaxYaw = 0.0f;
    float mMinYaw = 0.0f;
    float mPitch = 0.0f;
    float mYaw = 0.0f;
    float mHomePitch = 0.0f;
    float mHomeYaw = 0.0f;
    float mHomeHalfFovY;
    float mHomeHalfFovX;
    QXCameraBoundaryDriver mDriver;
    bool mSlowDownOnSideLimits = true;
    bool mUseBitmapRotationMask = false;
    ZKUVector2 mIndicatorFactor;
    ZKUVector2 mRawIndicatorFactor;
};
