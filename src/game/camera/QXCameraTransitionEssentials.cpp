/*
 * Holds a camera placement (position, view direction, field of view) and copies it from or onto a
 * camera. The static functions do the same with loose values, so a blended placement can be
 * applied without being stored first.
 */
#include "game/camera/QXCameraTransitionEssentials.h"

#include "entity/render/ZKCameraBase.h"

#include <cmath>

void QXCameraTransitionEssentials::initCameraData(ZKCameraBase const* camera)
{
    // A null camera leaves the stored placement as it was. A camera supplies no helper position,
    // so that member is untouched here, while init does copy it.
    if (camera == nullptr)
    {
        return;
    }
    mPosition = camera->getPosition();
    mViewDir = camera->getViewDir();
    mFOVY = camera->getFOVY();
}

void QXCameraTransitionEssentials::init(IZKCameraTransitionEssentials const* other)
{
    if (other == nullptr)
    {
        return;
    }
    mPosition = other->getCameraPosition();
    mViewDir = other->getCameraViewDir();
    mHelperPosition = other->getHelperPosition();
    mFOVY = other->getFOVY();
}

void QXCameraTransitionEssentials::putOnCamera(ZKCameraBase& camera) const
{
    putOnCamera(camera, mPosition, mViewDir, mFOVY);
}

void QXCameraTransitionEssentials::putOnCamera(ZKCameraBase& camera, ZKUVector3 const& position,
                                               ZKUVector3 const& direction, float fieldOfView)
{
    setFOVY(camera, fieldOfView);
    camera.setViewDir(direction, false);
    camera.setPosition(position);
    // Comes last so that the view is synced with the new direction and position together.
    camera.syncView();
}

void QXCameraTransitionEssentials::setFOVY(ZKCameraBase& camera, float fieldOfView)
{
    // setProj takes the whole projection, so the clip planes, aspect ratio and crops are read back
    // from the camera and passed on unchanged.
    camera.setProj(camera.getNearClip(), camera.getFarClip(), camera.getAspectRatio(), fieldOfView,
                   camera.getTopCrop(), camera.getBottomCrop(), true);
}

bool QXCameraTransitionEssentials::isUsable(ZKUVector3 const& position, ZKUVector3 const& direction,
                                            float fieldOfView)
{
    // One NaN or infinite component is enough to refuse the placement, and so is a direction of
    // exactly zero, which points nowhere.
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z) &&
           std::isfinite(direction.x) && std::isfinite(direction.y) && std::isfinite(direction.z) &&
           std::isfinite(fieldOfView) && !direction.isPreciselyZero();
}
