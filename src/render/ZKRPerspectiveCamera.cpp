/*
 * Converts between a camera's parameters (clip distances, aspect, field of view, crops) and its
 * frustum matrix, in both directions. The field of view belongs to the uncropped image, so
 * getProj, setProj and the ray code each have to apply the crops in the same way.
 */
#include "render/ZKRPerspectiveCamera.h"

#include "game/camera/IZKCameraDescriptionPerspective.h"

#include "console/MTX.h"

#include <algorithm>
#include <cmath>

ZKRPerspectiveCamera::ZKRPerspectiveCamera(IZKCameraDescriptionPerspective const& description)
    : ZKRCamera(description), mFOVY(description.getFOVY()), mTopCrop(description.getVTCrop()),
      mBottomCrop(description.getVBCrop())
{
}

void ZKRPerspectiveCamera::setProj(float nearClip, float farClip, float aspect, float fovY, float topCrop,
                                   float bottomCrop, bool sync)
{
    mNear = nearClip;
    mFar = farClip;
    mAspect = aspect;
    mFOVY = fovY;
    mTopCrop = topCrop;
    mBottomCrop = bottomCrop;
    // With sync false only the parameters change, and the projection matrix waits for a later
    // syncProj.
    if (sync)
    {
        syncProj();
    }
}

void ZKRPerspectiveCamera::setProj(ZKUTransform const& proj)
{
    storeProj(proj);
    // The console's frustum: m22 = -n / (f - n), m23 = -f n / (f - n), m11 = 2 n / (t - b),
    // m12 = (t + b) / (t - b), m00 = 2 n / (r - l) with r = -l.
    float const m22 = proj(2, 2);
    mFar = proj(2, 3) / m22;
    mNear = -m22 * mFar / (1.0f - m22);
    float const visible = 2.0f * mNear / proj(1, 1);
    float const top = 0.5f * visible * (1.0f + proj(1, 2));
    float const bottom = top - visible;
    mAspect = proj(1, 1) / proj(0, 0);
    // The larger side sets half the full image, so at least one crop comes out as 0 when the axis
    // lies within the view. A top of 1 and a bottom of -0.5 give full = 2, a top crop of 0 and a
    // bottom crop of 0.25.
    float const full = 2.0f * std::max(std::fabs(top), std::fabs(bottom));
    mFOVY = 2.0f * std::atan(0.5f * full / mNear);
    mTopCrop = 0.5f - top / full;
    mBottomCrop = 0.5f + bottom / full;
}

void ZKRPerspectiveCamera::getProj(ZKUTransform& out) const
{
    float const full = 2.0f * mNear * std::tan(0.5f * mFOVY);
    float const top = full * (0.5f - mTopCrop);
    float const bottom = full * (mBottomCrop - 0.5f);
    float const halfWidth = mAspect * 0.5f * (top - bottom);
    Mtx44 m;
    C_MTXFrustum(m, top, bottom, -halfWidth, halfWidth, mNear, mFar);
    out = fromRows(m, 4);
}

void ZKRPerspectiveCamera::rayFromScreenCoords(float u, float v, ZKUVector3& origin,
                                               ZKUVector3& direction) const
{
    float const halfHeight = std::tan(0.5f * mFOVY);
    // The crops narrow both ranges: with 0.1 off top and bottom, u from 0 to 1 gives sx from -0.8
    // to 0.8, and v gives sy from 0.8 down to -0.8.
    float const shown = 1.0f - mTopCrop - mBottomCrop;
    float const sx = 2.0f * (u * shown + 0.5f * (mTopCrop + mBottomCrop)) - 1.0f;
    float const sy = 1.0f - 2.0f * (v * shown + mTopCrop);
    origin = mPosition;
    // The direction is not normalised; its length grows towards the edges of the view.
    direction = mDir + mUp * (halfHeight * sy) + mRight * (halfHeight * mAspect * sx);
}

float ZKRPerspectiveCamera::computeFOVX(float fovY, float aspect) const
{
    // The aspect scales the tangent of the half angle, not the angle: 90 degrees at an aspect of 2
    // gives about 127, not 180.
    return 2.0f * std::atan(aspect * std::tan(0.5f * fovY));
}
