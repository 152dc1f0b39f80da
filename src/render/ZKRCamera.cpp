/*
 * Keeps a camera as position and axis vectors plus projection parameters, and derives matrices
 * from them on demand. The setters change the vectors, and syncView and syncProj turn them into
 * stored matrices, hand those to the renderer if there is one, and rebuild the world frustum.
 * Setting a view matrix goes the other way and recovers the vectors from it. Picking and point
 * projection go through the current parameters, so they see changes that have not been
 * synchronised yet.
 */
#include "render/ZKRCamera.h"

#include "core/math/ZKFastMath.h"
#include "core/math/ZKULineSegment.h"
#include "core/math/ZKUMatrix.h"
#include "core/math/ZKUVector2.h"
#include "core/math/ZKUVector4.h"
#include "game/camera/IZKCameraDescription.h"
#include "render/ZKRRenderer.h"
#include "render/device/RALSetupInfo.h"

#include "console/MTX.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kMinNearClip = 0.1f;

Vec toVec(ZKUVector3 const& v)
{
    return {v.x, v.y, v.z};
}

// A renderer that is not started has no screen: every size is 0 then.
RALSetupInfo const& screen()
{
    static RALSetupInfo const none;
    return gR != nullptr ? gR->getRenderSetupInfo() : none;
}
} // namespace

ZKUVector3 const ZKRCamera::sDefaultUpVector = ZKUVector3::kVectorAxisY;

ZKRCamera::ZKRCamera() : mFrustum(mProj) {}

// Only the parameters come from the description; the stored matrices and the frustum keep their
// defaults until syncView and syncProj are called.
ZKRCamera::ZKRCamera(IZKCameraDescription const& description)
    : mNear(std::max(description.getNearClip(), kMinNearClip)), mFar(description.getFarClip()),
      mAspect(description.getAspectRatio()), mPosition(description.getPosition()), mUp(description.getUp()),
      mRight(description.getRight()), mDir(description.getDir()), mFrustum(mProj)
{
}

// The rows must lie one after another in memory, and there may be at most four: the copy
// overwrites the preset matrix from the top, and a fourth row replaces the preset one.
ZKUTransform ZKRCamera::fromRows(float const (*rows)[4], int rowCount)
{
    float m[4][4] = {{}, {}, {}, {0.0f, 0.0f, 0.0f, 1.0f}};
    std::copy(&rows[0][0], &rows[0][0] + 4 * rowCount, &m[0][0]);
    return ZKUTransform(ZKUMatrix(m[0][0], m[0][1], m[0][2], m[0][3], m[1][0], m[1][1], m[1][2], m[1][3],
                                  m[2][0], m[2][1], m[2][2], m[2][3], m[3][0], m[3][1], m[3][2], m[3][3]));
}

// The derived camera supplies the matrix through getProj, so the stored projection follows the
// parameters only after this call.
void ZKRCamera::syncProj()
{
    ZKUTransform proj;
    getProj(proj);
    storeProj(proj);
}

void ZKRCamera::storeProj(ZKUTransform const& proj)
{
    mProj = proj;
    if (gR != nullptr)
    {
        gR->setProj(mProj);
    }
    updateWorldCameraFrustum();
}

void ZKRCamera::setView(ZKUVector3 const& position, ZKUVector3 const& target, ZKUVector3 const& up, bool sync)
{
    mPosition = position;
    mDir = (target - position).normalized();
    // Removes the part of up that lies along the direction: with direction (0, 0, 1), an up of (0,
    // 1, 1) becomes (0, 1, 0). An up parallel to the direction would leave nothing.
    mUp = up - mDir * mDir.dot(up);
    mUp.safeNormalize();
    mRight = mDir.cross(mUp);
    if (sync)
    {
        syncView();
    }
}

void ZKRCamera::setViewDir(ZKUVector3 const& direction, bool sync)
{
    mDir = direction;
    // Right must come first, from the world's up, because the camera's own up is then built from
    // right and the direction.
    mRight = mDir.cross(sDefaultUpVector);
    mRight.safeNormalize();
    mUp = mRight.cross(mDir);
    mUp.safeNormalize();
    if (sync)
    {
        syncView();
    }
}

ZKUTransform ZKRCamera::getView() const
{
    Vec const position = toVec(mPosition);
    Vec const up = toVec(mUp);
    // The look-at matrix needs a point, not a direction; any point along mDir gives the same view,
    // so an unnormalised direction does no harm.
    Vec const target = toVec(mPosition + mDir);
    Mtx view;
    C_MTXLookAt(view, &position, &up, &target);
    return fromRows(view, 3);
}

void ZKRCamera::syncView()
{
    mView = getView();
    if (gR != nullptr)
    {
        gR->setView(mView, mPosition);
    }
    updateWorldCameraFrustum();
}

void ZKRCamera::setView(ZKUTransform const& view)
{
    mView = view;
    ZKUTransform inverse = view;
    inverse.invert();
    // The view moves the eye to the origin, so the eye is the negated translation turned back by
    // the inverse: a view that only translates by (0, 0, -5) has its eye at (0, 0, 5).
    mPosition = -inverse.transformDirection(view.getTranslation());
    mRight = view.getRow(0);
    mUp = view.getRow(1);
    // The third row points backwards, as the camera looks down its negative z axis.
    mDir = -view.getRow(2);
    if (gR != nullptr)
    {
        gR->setView(mView, mPosition);
    }
    updateWorldCameraFrustum();
}

void ZKRCamera::updateWorldCameraFrustum()
{
    mFrustum.fromTransform(mView * mProj);
}

void ZKRCamera::getPickingRay(float x, float y, ZKULineSegment& segment, float length) const
{
    RALSetupInfo const& info = screen();
    ZKUVector3 origin;
    ZKUVector3 direction;
    rayFromScreenCoords(x / static_cast<float>(info.width), y / static_cast<float>(info.height), origin,
                        direction);
    direction.normalize();
    // The direction is normalised first so that this factor alone sets the length.
    segment = ZKULineSegment(origin, direction * (length == 0.0f ? mFar : length));
}

void ZKRCamera::getPickingRay(int x, int y, ZKULineSegment& segment, float length) const
{
    getPickingRay(static_cast<float>(x), static_cast<float>(y), segment, length);
}

void ZKRCamera::projectPoint(ZKUVector3 const& point, ZKUVector2& screenPosition) const
{
    ZKUTransform proj;
    getProj(proj);
    ZKUVector4 const clip = (getView() * proj).transformPositionW(point);
    RALSetupInfo const& info = screen();
    // Maps -1..1 to pixels, with y flipped because screen rows run downwards: at 640 x 480, a
    // projected (0.5, 0.5) lands on (480, 120).
    screenPosition = {0.5f * (1.0f + clip.x / clip.w) * static_cast<float>(info.width),
                      0.5f * (1.0f - clip.y / clip.w) * static_cast<float>(info.height)};
    // A w of 0 makes the divisions infinite or not a number, which is caught here.
    if (!std::isfinite(screenPosition.x) || !std::isfinite(screenPosition.y))
    {
        screenPosition = {-1.0f, -1.0f};
    }
}
