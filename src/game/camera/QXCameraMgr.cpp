/*
 * Keeps a list of cameras and a separate pointer to the current one, which the setters, the query
 * and update() work through. The two are independent: a current camera need not be listed, and
 * removing one from the list does not clear the pointer.
 */
#include "game/camera/QXCameraMgr.h"

#include "core/math/IZKUTimekeeper.h"
#include "entity/render/ZKCameraBase.h"

#include <algorithm>

// Reaches from height 0 to 15 and 20 to each side of the origin.
ZKRAABox const QXCameraMgr::kDefaultShadowBox(ZKUVector3(0.0f, 7.5f, 0.0f), 40.0f, 15.0f, 40.0f);

QXCameraMgr::QXCameraMgr(IZKUTimekeeper const& timekeeper) : mTimekeeper(timekeeper) {}

ZKRCamera* QXCameraMgr::getCurrentCamera() const
{
    return mpCurrentCamera != nullptr ? mpCurrentCamera : &mFallbackCamera;
}

void QXCameraMgr::addCamera(ZKCameraBase* camera)
{
    // Duplicates are not filtered, so a camera must be added once: removeCamera() erases the first
    // match and deleteCameras() deletes per entry.
    mCameras.push_back(camera);
}

void QXCameraMgr::removeCamera(ZKCameraBase* camera)
{
    auto const found = std::find(mCameras.begin(), mCameras.end(), camera);
    if (found != mCameras.end())
    {
        mCameras.erase(found);
    }
}

void QXCameraMgr::deleteCameras()
{
    // A camera's destructor must not call removeCamera(), which would change the list during this
    // walk.
    for (ZKCameraBase* camera : mCameras)
    {
        delete camera;
    }
    mCameras.clear();
    mpCurrentCamera = nullptr;
}

void QXCameraMgr::setCurrentCamera(ZKRCamera* camera, ZKRAABox const* box)
{
    mpCurrentCamera = camera;
    if (camera != nullptr)
    {
        camera->init();
    }
    // Replaced on each call, so a box from the previous camera does not linger.
    mShadowBox = box != nullptr && !box->isEmpty() ? *box : kDefaultShadowBox;
}

void QXCameraMgr::setCurrentCameraPos(ZKUVector3 const& position, bool sync)
{
    if (mpCurrentCamera == nullptr)
    {
        return;
    }
    mpCurrentCamera->setPosition(position);
    if (sync)
    {
        mpCurrentCamera->syncView();
    }
}

ZKUVector3 QXCameraMgr::getCurrentCameraPos() const
{
    return mpCurrentCamera != nullptr ? mpCurrentCamera->getPosition() : ZKUVector3::kVectorOrigin;
}

void QXCameraMgr::setCurrentCameraDirection(ZKUVector3 const& direction, bool sync)
{
    if (mpCurrentCamera != nullptr)
    {
        mpCurrentCamera->setViewDir(direction, sync);
    }
}

void QXCameraMgr::update()
{
    if (mpCurrentCamera != nullptr)
    {
        mpCurrentCamera->update(mTimekeeper.getFrameDeltaInSeconds());
    }
}
