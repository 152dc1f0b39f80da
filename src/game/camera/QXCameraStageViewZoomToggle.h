#pragma once
#include "core/math/ZKUBoundaryEllipsoid.h"
#include "core/math/ZKUVector3.h"

class IZKErrorHandler;
class IZKPropertyMap;

// The field of view of a zoom-in along a ray: the farther the exhibit's boundary lies along it,
// the narrower the view, blended between the two reference distances on a logarithmic scale so
// that what the player points at fills the screen alike at any distance.
class QXCameraStageViewZoomToggle
{
public:
    // How far ahead the camera looks when the boundary gives no point.
    static constexpr float kDefaultFocusDistance = 15.0f;

    explicit QXCameraStageViewZoomToggle(float fieldOfView);

    // From the description's "ZoomToggle" map; the boundary is centred on the pivot and turned to
    // the view direction. Distances that give no blend (the minimum not above 0 and below the
    // maximum) are reported, and every zoom-in then takes the zoom at the minimum distance.
    void init(IZKPropertyMap const& map, ZKUVector3 const& pivot, ZKUVector3 const& viewDirection,
              IZKErrorHandler& errors);
    float getZoom(ZKUVector3 const& origin, ZKUVector3 const& direction) const;
    // The point looked at: where the boundary is met, or 15 units ahead.
    ZKUVector3 getZoomFocus(ZKUVector3 const& origin, ZKUVector3 const& direction) const;

    bool isEnabled() const { return mEnabled; }
    bool preservesViewOnZoomOut() const { return mPreserveViewOnZoomOut; }
    float getPivotHeight() const { return mPivotHeight; }
    float getZoomAtMinimumDistance() const { return mZoomAtMinimumDistance; }
    float getZoomAtMaximumDistance() const { return mZoomAtMaximumDistance; }

private:
    void initZoomDistances(IZKPropertyMap const& map, IZKErrorHandler& errors);
    void initBoundary(IZKPropertyMap const& map, ZKUVector3 const& pivot, ZKUVector3 const& viewDirection);

    bool mEnabled = false;
    bool mPreserveViewOnZoomOut = true;
    ZKUBoundaryEllipsoid mBoundary;
    float mPivotHeight = 0.0f;
    float mMinimumDistance = 1.0f;
    float mMaximumDistance = 10.0f;
    float mZoomAtMinimumDistance;
    float mZoomAtMaximumDistance;
    float mInverseLogRatio = 0.0f;
};
