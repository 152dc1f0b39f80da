#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "entity/ZKEntityVectorGroup.h"
#include "game/camera/IZKBackdrop.h"
#include "game/camera/QXBackdropCameraManager.h"
#include "render/ZKRLightRig.h"

class IQXCameraMgr;

// A setting's scenery: the group of entities made from its description, its camera set and its
// light rig. Deleting it deletes its cameras and lets go of its light rig.
class QXBackdrop : public ZKEntityVectorGroup, public IZKBackdrop
{
public:
    QXBackdrop(IZKUMessageHandler& bus, ZKIdentifier const& name, ZKUnicodeStringToken const& resourceName,
               IQXCameraMgr& cameras, ZKURefCountedPtr<ZKRLightRig> lightRig);

    void setAsMain(bool main) override;
    void setVisible(bool visible) override { mVisible = visible; }
    void acceptPropertyVisitor(IZKPropertyVisitor& visitor) const override
    {
        ZKEntityVectorGroup::acceptPropertyVisitor(visitor);
    }
    IZKBackdropCameraManager& getCameraManager() override { return mCameras; }
    ZKUnicodeStringToken const& getResourceName() const override { return mResourceName; }
    ZKIdentifier const& getName() const override { return mName; }
    ZKRLightRig* getLightRig() const override { return mLightRig.get(); }

    // The set the camera loader fills.
    QXBackdropCameraManager& getCameraSet() { return mCameras; }
    bool isVisible() const { return mVisible; }
    bool isMain() const { return mMain; }

private:
    ZKUnicodeStringToken mResourceName;
    ZKIdentifier mName;
    QXBackdropCameraManager mCameras;
    bool mVisible = false;
    bool mMain = false;
    IZKUMessageHandler& mBus;
    ZKURefCountedPtr<ZKRLightRig> mLightRig;
};
