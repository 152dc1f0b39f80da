#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "render/scene/IZKGSceneCameras.h"
#include "render/scene/ZKGHKXResource.h"
#include "render/scene/ZKGSceneCameraList.h"
#include "render/scene/ZKGSceneHelperList.h"

// A scene's cameras and helper locators. Both lists point into the scene file, whose resource the
// part keeps alive.
class ZKGSceneCameras : public IZKGSceneCameras
{
public:
    ZKGSceneCameras(ZKURefCountedConstPtr<ZKGHKXResource> resource, hkaAnimationContainer const& container,
                    hkxScene const& scene);

    ZKGSceneCameraList const& getCameraList() const override { return mCameras; }
    ZKGSceneHelperList const& getHelperList() const override { return mHelpers; }
    void readIntListAttributeForObj(void* object, char const* attribute,
                                    ZKGHKXFlagFieldAttributeLoader::Field& out) const override;

private:
    ZKGSceneCameraList mCameras;
    ZKGSceneHelperList mHelpers;
    ZKURefCountedConstPtr<ZKGHKXResource> mResource;
};
