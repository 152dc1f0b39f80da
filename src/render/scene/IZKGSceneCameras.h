#pragma once
#include "render/scene/ZKGHKXFlagFieldAttributeLoader.h"

class ZKGSceneCameraList;
class ZKGSceneHelperList;

// The cameras and helper locators a scene file carries.
class IZKGSceneCameras
{
public:
    virtual ~IZKGSceneCameras() = default;

    virtual ZKGSceneCameraList const& getCameraList() const = 0;
    virtual ZKGSceneHelperList const& getHelperList() const = 0;
    // Appends the numbers of the bits set in the int attribute of the scene node holding the
    // object; appends nothing when the file has no scene, node or attribute.
    virtual void readIntListAttributeForObj(void* object, char const* attribute,
                                            ZKGHKXFlagFieldAttributeLoader::Field& out) const = 0;
};
