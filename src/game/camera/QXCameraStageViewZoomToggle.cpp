/*
 * Works out how narrow the view becomes, and which point it looks at, when the player zooms in
 * along a ray. init reads the two reference distances with their zooms and places an ellipsoid
 * around the pivot; getZoom and getZoomFocus then cast the ray against that ellipsoid and use the
 * distance it yields. Before init both give fixed fallbacks.
 */
#include "game/camera/QXCameraStageViewZoomToggle.h"

#include "core/math/IZKErrorHandler.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/QXCameraProperties.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <cmath>
#include <numbers>

// The far zoom starts at 5 degrees, about 0.087 radians. Until init has run, getZoom returns the
// field of view passed in here.
QXCameraStageViewZoomToggle::QXCameraStageViewZoomToggle(float fieldOfView)
    : mZoomAtMinimumDistance(fieldOfView), mZoomAtMaximumDistance(5.0f * std::numbers::pi_v<float> / 180.0f)
{
}

void QXCameraStageViewZoomToggle::init(IZKPropertyMap const& map, ZKUVector3 const& pivot,
                                       ZKUVector3 const& viewDirection, IZKErrorHandler& errors)
{
    initZoomDistances(map, errors);
    initBoundary(map, pivot, viewDirection);
    mPreserveViewOnZoomOut = map.getBool(kPreserveViewOnZoomOutToken, mPreserveViewOnZoomOut);
    mPivotHeight = pivot.y;
    mEnabled = true;
}

void QXCameraStageViewZoomToggle::initZoomDistances(IZKPropertyMap const& map, IZKErrorHandler& errors)
{
    GetProperty(map, kMinimumDistanceForZoomToken, mMinimumDistance);
    GetProperty(map, kMaximumDistanceForZoomToken, mMaximumDistance);
    GetAngleProperty(map, kZoomAtMinimumDistanceToken, mZoomAtMinimumDistance);
    GetAngleProperty(map, kZoomAtMaximumDistanceToken, mZoomAtMaximumDistance);
    // Written as a negation so that NaN fails too. Passing guarantees a ratio above 1, hence a
    // logarithm above 0, which leaves an mInverseLogRatio of 0 free to mean "no blend".
    if (!(mMinimumDistance > 0.0f && mMinimumDistance < mMaximumDistance))
    {
        errors.report("Stage-view camera: \"MinimumDistanceForZoom\" must lie above 0 and below "
                      "\"MaximumDistanceForZoom\"; every zoom-in takes the zoom at the minimum distance.");
        mInverseLogRatio = 0.0f;
        return;
    }
    mInverseLogRatio = 1.0f / std::log(mMaximumDistance / mMinimumDistance);
}

void QXCameraStageViewZoomToggle::initBoundary(IZKPropertyMap const& map, ZKUVector3 const& pivot,
                                               ZKUVector3 const& viewDirection)
{
    float length = 1.0f;
    float width = 1.0f;
    float height = 1.0f;
    GetProperty(map, kLengthToken, length);
    GetProperty(map, kWidthToken, width);
    GetProperty(map, kHeightToken, height);
    mBoundary.init(pivot, viewDirection, length, width, height, map.getBool(kUseGroundPlaneToken, false), pivot.y);
}

float QXCameraStageViewZoomToggle::getZoom(ZKUVector3 const& origin, ZKUVector3 const& direction) const
{
    float distance = 1.0f;
    if (!mEnabled || mInverseLogRatio == 0.0f || !mBoundary.castRay(origin, origin + direction, distance) ||
        distance <= mMinimumDistance)
    {
        return mZoomAtMinimumDistance;
    }
    if (distance >= mMaximumDistance)
    {
        return mZoomAtMaximumDistance;
    }
    // Both angles shrink as 1 / distance, and each equals its own reference zoom at its own
    // reference distance. With distances 1 and 10, zooms 0.8 and 0.1 and a hit at 3.16, near is
    // 0.253, far is 0.316, k is 0.5 and the result is about 0.285.
    float const near = mMinimumDistance * mZoomAtMinimumDistance / distance;
    float const far = mMaximumDistance * mZoomAtMaximumDistance / distance;
    float const k = std::log(distance / mMinimumDistance) * mInverseLogRatio;
    return (1.0f - k) * near + k * far;
}

ZKUVector3 QXCameraStageViewZoomToggle::getZoomFocus(ZKUVector3 const& origin, ZKUVector3 const& direction) const
{
    float distance = kDefaultFocusDistance;
    if (mEnabled && mBoundary.castRay(origin, origin + direction, distance))
    {
        return origin + direction * distance;
    }
    // Uses the constant, not the variable, so the fallback does not depend on what a failed cast
    // left in distance.
    return origin + direction * kDefaultFocusDistance;
}
