#include "game/camera/QXCameraTransitionEssentials.h"

#include "entity/render/ZKCameraBase.h"

void QXCameraTransitionEssentials::initCameraData(ZKCameraBase const* camera)
{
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
