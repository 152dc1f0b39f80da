#include "game/camera/QXCameraStageViewZoomToggle.h"

#include "game/app/registry/QXPropKeys.h"
#include "game/camera/QXCameraProperties.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <cmath>
#include <numbers>

QXCameraStageViewZoomToggle::QXCameraStageViewZoomToggle(float fieldOfView)
    : mZoomAtMinimumDistance(fieldOfView), mZoomAtMaximumDistance(5.0f * std::numbers::pi_v<float> / 180.0f)
{
}

void QXCameraStageViewZoomToggle::init(IZKPropertyMap const& map, ZKUVector3 const& pivot,
                                       ZKUVector3 const& viewDirection)
{
    initZoomDistances(map);
    initBoundary(map, pivot, viewDirection);
    mPreserveViewOnZoomOut = map.getBool(kPreserveViewOnZoomOutToken, mPreserveViewOnZoomOut);
    mPivotHeight = pivot.y;
    mEnabled = true;
}

void QXCameraStageViewZoomToggle::initZoomDistances(IZKPropertyMap const& map)
{
    GetProperty(map, kMinimumDistanceForZoomToken, mMinimumDistance);
    GetProperty(map, kMaximumDistanceForZoomToken, mMaximumDistance);
    GetAngleProperty(map, kZoomAtMinimumDistanceToken, mZoomAtMinimumDistance);
    GetAngleProperty(map, kZoomAtMaximumDistanceToken, mZoomAtMaximumDistance);
    float const ratio = std::log(mMaximumDistance / mMinimumDistance);
    // Equal or unusable distances leave no blend: the near zoom holds up to the far distance.
    mInverseLogRatio = std::isfinite(ratio) && ratio > 0.0f ? 1.0f / ratio : 0.0f;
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
    if (!mEnabled || !mBoundary.castRay(origin, origin + direction, distance) || distance <= mMinimumDistance)
    {
        return mZoomAtMinimumDistance;
    }
    if (distance >= mMaximumDistance)
    {
        return mZoomAtMaximumDistance;
    }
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
    return origin + direction * kDefaultFocusDistance;
}
