#pragma once
#include "render/scene/ZKGHKXFlagFieldAttributeLoader.h"

struct hkxCamera;
class ZKStringToken;
class ZKUTransform;
class ZKUVector3;

// A camera of a backdrop entity's scene file, named by a camera description, whose placement,
// lens and hide list the description takes up.
class IQXEmbeddedCameraFinder
{
public:
    using HideList = ZKGHKXFlagFieldAttributeLoader::Field;

    virtual ~IQXEmbeddedCameraFinder() = default;
    // Null when the description's camera was not found.
    virtual hkxCamera const* getCamera() const = 0;
    // Appends the camera's "hkHideId" types; nothing without a camera.
    virtual void fillHideList(HideList& list) const = 0;
    // False without the scene or the helper.
    virtual bool getHelperLocation(ZKStringToken const& name, ZKUTransform& transform) const = 0;
    // The camera's eye point; the origin without a camera.
    virtual ZKUVector3 getCameraPosition() const = 0;
};
