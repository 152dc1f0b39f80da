#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"
#include "render/ZKRAABox.h"
#include "render/ZKRPerspectiveCamera.h"

#include <vector>

class IZKCameraController;
class IZKCameraDescriptionBase;
class IZKGSceneCameras;
class ZKString;

// A game camera: a perspective camera with a name, the mesh types it hides, a shadow focus box, the
// distance of the tools' plane in front of it, and the controller that moves it.
class ZKCameraBase : public ZKRPerspectiveCamera
{
public:
    using HideTypes = std::vector<int, ZKAllocator<int, kAllocBucketGeneral>>;

    // Looks along +z; no name, no controller.
    ZKCameraBase();
    explicit ZKCameraBase(IZKCameraDescriptionBase const& description);
    // Deletes the controller.
    ~ZKCameraBase() override;
    ZKCameraBase(ZKCameraBase const&) = delete;
    ZKCameraBase& operator=(ZKCameraBase const&) = delete;

    // Activates the controller, then runs the camera's own update once.
    void init() override;
    // Updates the controller; the time is not passed on.
    void update(float seconds) override;
    virtual void resetToCurrentView() {}
    virtual void setScene(IZKGSceneCameras const* scene) { mpScene = scene; }
    virtual void setName(ZKString const& name);
    virtual ZKStringToken const& getName() const { return mName; }
    virtual ZKRAABox const& getShadowFocusBox() const { return mShadowFocusBox; }
    virtual void setShadowFocusBox(ZKRAABox const& box) { mShadowFocusBox = box; }

    // The camera owns the controller from here on. A controller set before is not deleted: it is
    // its setter's again.
    void setController(IZKCameraController* controller) { mpController = controller; }
    // Null when nothing moves the camera.
    IZKCameraController* getController() const { return mpController; }
    IZKGSceneCameras const* getScene() const { return mpScene; }
    HideTypes const& getHideTypes() const { return mHideTypes; }
    void addHideType(int type) { mHideTypes.push_back(type); }
    // Bit 0: the camera may not be switched away from by the player.
    unsigned int getFlags() const { return mFlags; }
    void setFlags(unsigned int flags) { mFlags = flags; }
    float getToolPlaneDistance() const { return mToolPlaneDistance; }
    // The depth at which the player's tools act before the camera: its own where it was made from a
    // description, a description's default for any other camera.
    static float toolPlaneDistanceOf(ZKRCamera const& camera);

private:
    // What a description gives when it names none.
    static constexpr float kDefaultToolPlaneDistance = 4.5f;

    IZKGSceneCameras const* mpScene = nullptr;
    ZKStringToken mName;
    HideTypes mHideTypes;
    IZKCameraController* mpController = nullptr;
    ZKRAABox mShadowFocusBox;
    float mToolPlaneDistance = kDefaultToolPlaneDistance;
    unsigned int mFlags = 0;
};
