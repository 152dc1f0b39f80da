/*
 * Keeps a parallel projection as near, far, width and aspect, builds the matrix from them and
 * recovers them from a matrix.
 */
#include "render/ZKROrthogonalCamera.h"

#include "core/math/ZKFastMath.h"

#include "console/MTX.h"

void ZKROrthogonalCamera::init()
{
    update(0.0f);
}

void ZKROrthogonalCamera::update(float)
{
    syncProj();
    syncView();
}

void ZKROrthogonalCamera::setProj(ZKUTransform const& proj)
{
    storeProj(proj);
    // Here m22 = -1 / (f - n) and m23 = -f / (f - n), so depth is n - f: -0.1 and -1.1 give depth
    // -10, near 1 and far 11.
    float const depth = ZKFastMath::Inverse(proj(2, 2));
    mNear = (1.0f + proj(2, 3)) * depth;
    mFar = mNear - depth;
    mWidth = ZKFastMath::Inverse(0.5f * proj(0, 0));
    mAspect = mWidth / ZKFastMath::Inverse(0.5f * proj(1, 1));
}

void ZKROrthogonalCamera::getProj(ZKUTransform& out) const
{
    float const top = 0.5f * mWidth / mAspect;
    Mtx44 m;
    C_MTXOrtho(m, top, -top, -0.5f * mWidth, 0.5f * mWidth, mNear, mFar);
    out = fromRows(m, 4);
}

void ZKROrthogonalCamera::rayFromScreenCoords(float u, float v, ZKUVector3& origin,
                                              ZKUVector3& direction) const
{
    direction = mDir;
    // All rays are parallel, so only the origin moves; (0.5, 0.5) starts at mPosition itself.
    origin = mPosition + mUp * ((mWidth / mAspect) * (0.5f - v)) + mRight * (mWidth * (u - 0.5f));
}
