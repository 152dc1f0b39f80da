#pragma once
#include "core/math/ZKUTransform.h"

class IZKRCameraMgr;
class IZKUTimekeeper;
struct QXBrushState;

// Orients a brush at its destination: upright on the surface normal, facing along the camera's
// right, and tilted over while it floats (straightening again while it rests on a target).
class QXBrushDestinationApplier
{
public:
    static constexpr float kMinimumTilt = -1.2f;
    // Radians a second.
    static constexpr float kTiltSpeed = 5.0f;

    QXBrushDestinationApplier(IZKUTimekeeper const& time, IZKRCameraMgr const& cameras) : mTime(time), mCameras(cameras)
    {
    }

    // The outputs take position, normal and hit; the transform is placed and tilted.
    void positionBrushForDesiredPosition(ZKUTransform& transform, ZKUVector3 const& position, ZKUVector3 const& normal,
                                         bool hit, QXBrushState const& brush, ZKUVector3& outPosition,
                                         ZKUVector3& outNormal, bool& outTouching);
    // Identity without a current camera.
    void positionBrushAtLocationAndNormal(ZKUTransform& transform, ZKUVector3 const& position,
                                          ZKUVector3 const& normal) const;
    void fudgeRotationForOnScreen(ZKUTransform& transform, bool hit);
    void resetFudgeRot() { mTilt = kMinimumTilt; }
    float getTilt() const { return mTilt; }

private:
    IZKUTimekeeper const& mTime;
    IZKRCameraMgr const& mCameras;
    float mTilt = kMinimumTilt;
};
