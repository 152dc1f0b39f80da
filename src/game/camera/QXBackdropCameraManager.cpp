/*
 * Keeps a backdrop's cameras sorted by name and tracks which one is active, passing that on to the
 * camera manager only while the backdrop is main. Lookups are binary searches, so the order has to
 * be restored after an insertion. Switching goes through setActiveCamera, which takes the old
 * camera out before it brings in the new one. The active and main pointers refer to cameras the
 * set owns, so they have to be changed before such a camera is deleted.
 */
#include "game/camera/QXBackdropCameraManager.h"

#include "core/message/IZKUMessageHandler.h"
#include "entity/IZKCameraController.h"
#include "entity/render/ZKCameraBase.h"
#include "game/camera/IQXCameraMgr.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyLists.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/ZKRMsg.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Sorting and searching must share this byte-wise order, or find would miss names that are
// present.
bool backdropCameraNameLess(ZKString const& a, ZKString const& b)
{
    return std::strcmp(a.c_str(), b.c_str()) < 0;
}
} // namespace

QXBackdropCameraManager::QXBackdropCameraManager(IZKUMessageHandler& bus, IQXCameraMgr& cameras)
    : mBus(bus), mCameraMgr(cameras)
{
}

QXBackdropCameraManager::~QXBackdropCameraManager()
{
    // Has to precede the deletes: deactivation still uses the camera and its controller, and the
    // camera manager must not be left with a deleted camera.
    if (mBackdropMain)
    {
        deactivateCamera();
    }
    for (Entry const& entry : mCameras)
    {
        delete entry.second;
    }
}

QXBackdropCameraManager::Entries::const_iterator QXBackdropCameraManager::find(ZKString const& name) const
{
    auto const found =
        std::lower_bound(mCameras.begin(), mCameras.end(), name,
                         [](Entry const& entry, ZKString const& key) { return backdropCameraNameLess(entry.first, key); });
    // The search stops at the first name not less than the wanted one, which may be a different
    // name. With "Close" and "Far" in the set, "Debug" lands on "Far" and is rejected, because it
    // sorts before it.
    return found != mCameras.end() && !backdropCameraNameLess(name, found->first) ? found : mCameras.end();
}

ZKCameraBase* QXBackdropCameraManager::findCamera(ZKString const& name) const
{
    auto const found = find(name);
    return found != mCameras.end() ? found->second : nullptr;
}

void QXBackdropCameraManager::addCamera(ZKString const& name, ZKCameraBase* camera)
{
    auto const found = find(name);
    if (found == mCameras.end())
    {
        mCameras.emplace_back(name, camera);
        std::sort(mCameras.begin(), mCameras.end(),
                  [](Entry const& a, Entry const& b) { return backdropCameraNameLess(a.first, b.first); });
        return;
    }
    Entry& entry = mCameras[static_cast<unsigned int>(found - mCameras.begin())];
    // The null test keeps an empty entry from passing as active when no camera is.
    bool const wasActive = entry.second != nullptr && entry.second == mpActiveCamera;
    if (wasActive)
    {
        if (mBackdropMain)
        {
            deactivateCamera();
        }
        mpActiveCamera = nullptr;
    }
    // The main record is dropped, not handed to the replacement, so isActiveCameraMain answers
    // false until the main camera is recorded again.
    mpMainCamera = mpMainCamera == entry.second ? nullptr : mpMainCamera;
    delete entry.second;
    entry.second = camera;
    if (wasActive)
    {
        mpActiveCamera = camera;
        if (mBackdropMain)
        {
            activateCamera();
        }
    }
}

void QXBackdropCameraManager::setActiveCamera(ZKString const& name, bool force)
{
    auto const found = find(name);
    // An unknown name leaves the current camera active.
    if (found == mCameras.end() || (!force && found->second == mpActiveCamera))
    {
        return;
    }
    if (mpActiveCamera != nullptr && mBackdropMain)
    {
        deactivateCamera();
    }
    mpActiveCamera = found->second;
    if (mpActiveCamera == nullptr || !mBackdropMain)
    {
        return;
    }
    ZKPropertyMapMessage const hide(ZKRMsg::ToggleHiddenMeshes, nullptr);
    if (ZKURefCountedPtr<IZKPropertyMap> const map = hide.getVal())
    {
        ZKCameraBase::HideTypes const& types = mpActiveCamera->getHideTypes();
        map->setProperty(kIntValueToken, 0, kAllocBucketGeneral);
        map->setProperty(kIntListValueToken, ZKPropertyIntList(types.begin(), types.end()), kAllocBucketGeneral);
        mBus.dispatchMessage(hide);
    }
    if (force || mpActiveCamera->getCameraType() != 1)
    {
        mpActiveCamera->resetToCurrentView();
    }
    activateCamera();
}

void QXBackdropCameraManager::findBestMatchingDefaultCamera(float aspect)
{
    float best = 0.0f;
    ZKString const* chosen = nullptr;
    for (ZKString const& name : mDefaultCameraIDs)
    {
        ZKCameraBase const* const camera = findCamera(name);
        if (camera == nullptr)
        {
            continue;
        }
        // The aspect must not be zero. For 1.78, a camera of 1.33 is about 0.25 away and one of
        // 1.6 about 0.10, so the second wins; on a tie the earlier name stays.
        float const distance = std::fabs(aspect - camera->getAspectRatio()) / aspect;
        if (chosen == nullptr || distance < best)
        {
            best = distance;
            chosen = &name;
        }
    }
    if (chosen != nullptr)
    {
        mDefaultCameraID = *chosen;
    }
}

ZKString QXBackdropCameraManager::getCameraID(bool& found, int type) const
{
    for (Entry const& entry : mCameras)
    {
        if (entry.second != nullptr && entry.second->getCameraType() == type)
        {
            found = true;
            return entry.first;
        }
    }
    found = false;
    return ZKString("undefinedCamera");
}

bool QXBackdropCameraManager::switchToSpecialCamera(int type)
{
    if (mpActiveCamera != nullptr && mpActiveCamera->getCameraType() == type)
    {
        return true;
    }
    bool found = false;
    ZKString const name = getCameraID(found, type);
    if (!found)
    {
        return false;
    }
    setActiveCamera(name, false);
    return mpActiveCamera != nullptr && mpActiveCamera->getCameraType() == type;
}

// Neither this nor deactivateCamera looks at mBackdropMain, so callers have to.
void QXBackdropCameraManager::activateCamera()
{
    if (mpActiveCamera != nullptr)
    {
        mCameraMgr.addCamera(mpActiveCamera);
        mCameraMgr.setCurrentCamera(mpActiveCamera, &mpActiveCamera->getShadowFocusBox());
    }
}

void QXBackdropCameraManager::deactivateCamera()
{
    if (mpActiveCamera == nullptr)
    {
        return;
    }
    if (IZKCameraController* const controller = mpActiveCamera->getController())
    {
        controller->deactivateController();
    }
    // mpActiveCamera is left set, so a backdrop that becomes main again returns to the same
    // camera.
    mCameraMgr.removeCamera(mpActiveCamera);
    mCameraMgr.setCurrentCamera(nullptr, nullptr);
}
