#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKString.h"
#include "game/camera/IZKBackdropCameraManager.h"

#include <utility>
#include <vector>

class IQXCameraMgr;
class IZKUMessageHandler;

// A backdrop's camera set: its cameras by name (owned), the active one, the default camera chosen
// for the screen's aspect and the debug camera. While its backdrop is the main one, the active
// camera is the camera manager's current camera; a set whose backdrop is not main only records
// which camera is active.
class QXBackdropCameraManager : public IZKBackdropCameraManager
{
public:
    QXBackdropCameraManager(IZKUMessageHandler& bus, IQXCameraMgr& cameras);
    // Takes its active camera out of the camera manager, then deletes every camera.
    ~QXBackdropCameraManager() override;
    QXBackdropCameraManager(QXBackdropCameraManager const&) = delete;
    QXBackdropCameraManager& operator=(QXBackdropCameraManager const&) = delete;

    ZKCameraBase* getActiveCamera() const override { return mpActiveCamera; }
    ZKCameraBase* findCamera(ZKString const& name) const override;
    bool isActiveCameraMain() const override { return mpActiveCamera != nullptr && mpActiveCamera == mpMainCamera; }
    bool switchToSpecialCamera(int type) override;
    void switchToDefaultCamera(bool force) override { setActiveCamera(mDefaultCameraID, force); }
    void switchToDebugCamera() override { setActiveCamera(mDebugCameraID, false); }
    void initMainCameraReflection() override { mpMainCamera = mpActiveCamera; }
    void setDefaultCameraID(ZKString const& name) override { mDefaultCameraID = name; }
    void setDebugCameraID(ZKString const& name) override { mDebugCameraID = name; }

    // Whether the set's backdrop is the main one; the backdrop tells it when it becomes or stops
    // being main.
    void setBackdropMain(bool main) { mBackdropMain = main; }
    bool isBackdropMain() const { return mBackdropMain; }
    // Takes the camera (may be null). A camera of the same name is deleted; when it was active the
    // new one becomes active in its place.
    void addCamera(ZKString const& name, ZKCameraBase* camera);
    // Activates the named camera: its hidden meshes are announced ("ToggleHiddenMeshes"), its view
    // reset unless it is the free camera (always when forced), and it becomes current. Unless
    // forced, an active camera stays as it is.
    void setActiveCamera(ZKString const& name, bool force);
    void addDefaultCameraID(ZKString const& name) { mDefaultCameraIDs.push_back(name); }
    // Of the default cameras that exist, the one whose aspect is nearest becomes the default.
    void findBestMatchingDefaultCamera(float aspect);
    // The name of the first camera of the type in name order; "undefinedCamera" with found false.
    ZKString getCameraID(bool& found, int type) const;
    ZKString const& getDefaultCameraID() const { return mDefaultCameraID; }
    // With an active camera: registers it and makes it current with its shadow box.
    void activateCamera();
    // With an active camera: deactivates its controller, unregisters it, clears the current camera.
    void deactivateCamera();

private:
    using Entry = std::pair<ZKString, ZKCameraBase*>;
    using Entries = std::vector<Entry, ZKAllocator<Entry, static_cast<eAllocBucket>(49)>>;

    Entries::const_iterator find(ZKString const& name) const;

    IZKUMessageHandler& mBus;
    Entries mCameras;
    ZKCameraBase* mpActiveCamera = nullptr;
    ZKCameraBase* mpMainCamera = nullptr;
    ZKString mDefaultCameraID;
    std::vector<ZKString, ZKAllocator<ZKString, static_cast<eAllocBucket>(50)>> mDefaultCameraIDs;
    ZKString mDebugCameraID;
    bool mBackdropMain = false;
    IQXCameraMgr& mCameraMgr;
};
