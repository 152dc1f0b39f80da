#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/IZKUpdateable.h"
#include "game/camera/IQXCameraMgr.h"
#include "render/ZKRAABox.h"
#include "render/ZKRPerspectiveCamera.h"

#include <vector>

class IZKUTimekeeper;

// The game's one camera manager. The renderer draws through its current camera; while none is
// current it hands out a fallback perspective camera and the default shadow box, and its update
// does nothing. The backdrops' camera sets own the cameras: the list only records those added.
class QXCameraMgr : public IQXCameraMgr, public IZKUpdateable
{
public:
    // Centre (0, 7.5, 0), 40 x 15 x 40.
    static ZKRAABox const kDefaultShadowBox;

    explicit QXCameraMgr(IZKUTimekeeper const& timekeeper);
    QXCameraMgr(QXCameraMgr const&) = delete;
    QXCameraMgr& operator=(QXCameraMgr const&) = delete;

    // Never null.
    ZKRCamera* getCurrentCamera() const override;
    void addCamera(ZKCameraBase* camera) override;
    void removeCamera(ZKCameraBase* camera) override;
    // Deletes every listed camera, empties the list and clears the current camera.
    void deleteCameras();
    void setCurrentCamera(ZKRCamera* camera, ZKRAABox const* box) override;
    void setCurrentCameraPos(ZKUVector3 const& position, bool sync) override;
    // The origin while no camera is current.
    ZKUVector3 getCurrentCameraPos() const override;
    void setCurrentCameraDirection(ZKUVector3 const& direction, bool sync) override;
    ZKRAABox const& getCurrentCameraShadowBox() const override { return mShadowBox; }
    // Updates the current camera, and so its controller, with the frame's time.
    void update() override;

    bool hasCurrentCamera() const override { return mpCurrentCamera != nullptr; }
    unsigned int getNumCameras() const { return static_cast<unsigned int>(mCameras.size()); }
    ZKCameraBase* getCamera(unsigned int index) const { return mCameras[index]; }

private:
    static constexpr eAllocBucket kAllocBucketCameras = static_cast<eAllocBucket>(13);

    std::vector<ZKCameraBase*, ZKAllocator<ZKCameraBase*, kAllocBucketCameras>> mCameras;
    ZKRCamera* mpCurrentCamera = nullptr;
    ZKRAABox mShadowBox = kDefaultShadowBox;
    IZKUTimekeeper const& mTimekeeper;
    // Handed out by the const query while no camera is current.
    mutable ZKRPerspectiveCamera mFallbackCamera;
};
