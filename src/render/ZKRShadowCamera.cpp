/*
 * Fits an orthographic camera to the points where the viewer's frustum meets the focus box. setup
 * gathers those points in mCloud, builds a frame around them that faces along the light, moves
 * them into that frame and derives width, height and clip distances. finishCamera then stores the
 * matrices that apply and the getters hand out. The steps share mCloud, which changes from world
 * space to light space on the way, so their order matters.
 */
#include "render/ZKRShadowCamera.h"

#include "core/math/ZKUMatrix.h"
#include "core/math/ZKUVector2.h"
#include "render/ZKRAABox.h"

#include "console/MTX.h"

#include <algorithm>
#include <cmath>

ZKRShadowCamera::ZKRShadowCamera()
{
    mCloud.reserve(kReservedPoints);
}

bool ZKRShadowCamera::setup(ZKRCamera const& viewCamera, ZKUVector3 const& lightDirection,
                            ZKRAABox const& focusBox, ZKUVector2 const& uvScale)
{
    if (!viewCamera.getWorldFrustum().getIntersection(focusBox, mCloud))
    {
        mCloud = focusBox;
    }
    ZKUTransform cameraToWorld;
    // This reads the centre of the cloud in world space, so it has to run before the points are
    // transformed.
    getDstCameraToWorld(lightDirection, cameraToWorld);
    ZKUTransform worldToCamera = cameraToWorld;
    worldToCamera.invert();
    mCloud.applyTransform(worldToCamera);
    mCloud.bakeTransform();
    ZKRAABox const lightBox = focusBox.transform(worldToCamera);

    float width = 0.0f;
    float height = 0.0f;
    float nearClip = 0.0f;
    float farClip = 0.0f;
    // The test point lies at x = 0, z = 0 and at the box's own height, so only x and z decide. A
    // box centred on x = 10, z = 0 with half extents of 20 contains it and gets the static fit;
    // centred on x = 50 it gets the dynamic one.
    if (focusBox.isInside({0.0f, focusBox.getPos().y, 0.0f}))
    {
        calculateOrthoParamsForStaticShadow(lightBox, width, height, nearClip, farClip);
    }
    else
    {
        calculateOrthoParamsForDynamicShadow(focusBox, width, height, nearClip, farClip);
    }
    // The projection divides by the depth range, so planes closer than kDegenerateAxis are set
    // kMinDepthRange apart.
    if (std::fabs(nearClip - farClip) <= kDegenerateAxis)
    {
        farClip = nearClip + kMinDepthRange;
    }
    return finishCamera(cameraToWorld, uvScale, width, height, nearClip, farClip);
}

void ZKRShadowCamera::apply()
{
    setView(mLightView);
    setProj(mProjection);
}

void ZKRShadowCamera::getDstCameraToWorld(ZKUVector3 const& lightDirection, ZKUTransform& out) const
{
    ZKUVector3 const n = lightDirection.normalized();
    ZKUVector3 const centre = mCloud.getCenter(n);
    ZKUVector3 right = n.cross(ZKUVector3(0.0f, 1.0f, 0.0f));
    float const length = right.length();
    // A nearly vertical light leaves the product with the y axis too short to normalise, so the x
    // axis is used instead. For a light straight down, (0, -1, 0), the first product is zero and
    // the second gives right = (0, 0, 1).
    if (length < kDegenerateAxis || length == 0.0f)
    {
        right = n.cross(ZKUVector3(1.0f, 0.0f, 0.0f));
    }
    right = right.normalized();
    ZKUVector3 const up = right.cross(n);
    right = n.cross(up);
    out.makeIdentity();
    out.setCol(0, right);
    out.setCol(1, up);
    // With -n as its z axis the camera looks along its negative z. It starts kLightDistance back
    // from the centre of the points; adjustFinalDistance moves it later.
    out.setCol(2, -n);
    out.setTranslation(centre - n * kLightDistance);
}

void ZKRShadowCamera::fitAcross(float& width, float& height) const
{
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    // The extent is measured from the camera's axis and is symmetric about it: points at x = -3
    // and x = 5 give a width of 10, not 8.
    for (ZKUVector3 const& point : mCloud.getPoints())
    {
        halfWidth = std::max(halfWidth, std::fabs(point.x));
        halfHeight = std::max(halfHeight, std::fabs(point.y));
    }
    // A flat side still gets an extent, so that the projection stays finite.
    width = std::max(2.0f * halfWidth, kMinDepthRange);
    height = std::max(2.0f * halfHeight, kMinDepthRange);
}

void ZKRShadowCamera::calculateOrthoParamsForStaticShadow(ZKRAABox const& lightBox, float& width,
                                                          float& height, float& nearClip,
                                                          float& farClip) const
{
    if (mCloud.isEmpty())
    {
        width = height = nearClip = farClip = 0.0f;
        return;
    }
    fitAcross(width, height);
    // Points ahead of the camera have negative z, so the largest z is the nearest. A light-space
    // box from z = -1200 to -800 gives near 800 and far 1200. The depth covers the whole focus
    // box, while width and height cover only the fitted points.
    nearClip = -lightBox.getMaxPoint().z;
    farClip = -lightBox.getMinPoint().z;
}

void ZKRShadowCamera::calculateOrthoParamsForDynamicShadow(ZKRAABox const& worldBox, float& width,
                                                           float& height, float& nearClip,
                                                           float& farClip) const
{
    if (mCloud.isEmpty())
    {
        width = height = nearClip = farClip = 0.0f;
        return;
    }
    fitAcross(width, height);
    float zMin = mCloud.getPoints().front().z;
    float zMax = zMin;
    for (ZKUVector3 const& point : mCloud.getPoints())
    {
        zMin = std::min(zMin, point.z);
        zMax = std::max(zMax, point.z);
    }
    ZKUVector3 const& centre = worldBox.getPos();
    ZKUVector3 const& half = worldBox.getHalfExtents();
    // a and b are the box's distances from the world origin along x and z, measured to its nearer
    // side. With zMax = -900, zMin = -1100, a = 30 and b = 20, near is 870 and far is 1120.
    float const a = std::fabs(centre.x) - half.x;
    float const b = std::fabs(centre.z) - half.z;
    nearClip = -(zMax + std::max(a, b));
    farClip = -(zMin - std::min(a, b));
}

bool ZKRShadowCamera::finishCamera(ZKUTransform const& cameraToWorld, ZKUVector2 const& uvScale, float width,
                                   float height, float nearClip, float farClip)
{
    ZKUTransform placed = cameraToWorld;
    // This rewrites nearClip and farClip along with the placement, so it must come before the
    // projection is built from them.
    adjustFinalDistance(placed, nearClip, farClip);
    Mtx44 ortho;
    C_MTXOrtho(ortho, 0.5f * height, -0.5f * height, -0.5f * width, 0.5f * width, nearClip, farClip);
    mProjection = fromRows(ortho, 4);
    mCameraToWorld = placed;
    mLightView = placed;
    mLightView.invert();
    mViewProjection = mLightView * mProjection;
    // Clip space to the filled part of the shadow texture: u = s.x (x + 1) / 2, v = s.y (1 - y) / 2.
    ZKUTransform const bias(ZKUMatrix(0.5f * uvScale.x, 0.0f, 0.0f, 0.5f * uvScale.x, 0.0f, -0.5f * uvScale.y,
                                      0.0f, 0.5f * uvScale.y, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                      1.0f));
    // Products apply from left to right: view, projection, then bias. With uvScale.x = 0.5, clip x
    // = -1 lands on u = 0 and x = 1 on u = 0.5.
    mWorldToTexture = mViewProjection * bias;
    return true;
}

// Slides the camera along its own z axis and shifts both planes by the same amount, so the slab of
// world between them stays put. Near 800 and far 1200 give d = 795: near becomes 5, far 405, and
// the camera moves 795 units forward.
void ZKRShadowCamera::adjustFinalDistance(ZKUTransform& cameraToWorld, float& nearClip, float& farClip) const
{
    float const d = nearClip - kNearPlane;
    nearClip = kNearPlane;
    farClip -= d;
    ZKUVector3 const back(cameraToWorld(0, 2), cameraToWorld(1, 2), cameraToWorld(2, 2));
    cameraToWorld.setTranslation(cameraToWorld.getTranslation() - back * d);
}
