/*
 * Builds the camera and helper lists from a scene and reads integer list attributes of its objects
 * on request. The lists are made once, whereas an attribute query finds the scene again through
 * the held resource.
 */
#include "render/scene/ZKGSceneCameras.h"

#include "physkit/hkRootLevelContainer.h"
#include "physkit/hkxScene.h"

#include <utility>

// The resource parameter keeps the file alive while the lists are built, then hands its reference
// to the member.
ZKGSceneCameras::ZKGSceneCameras(ZKURefCountedConstPtr<ZKGHKXResource> resource,
                                 hkaAnimationContainer const& container, hkxScene const& scene)
    : mCameras(container, scene), mHelpers(scene), mResource(std::move(resource))
{
}

void ZKGSceneCameras::readIntListAttributeForObj(void* object, char const* attribute,
                                                 ZKGHKXFlagFieldAttributeLoader::Field& out) const
{
    hkRootLevelContainer const* const root = mResource ? mResource->getRootContainer() : nullptr;
    auto* const scene =
        root != nullptr ? static_cast<hkxScene*>(root->findObjectByType("hkxScene")) : nullptr;
    // Without a resource, root container or scene, out stays as the caller passed it.
    if (scene != nullptr)
        ZKGHKXFlagFieldAttributeLoader().loadFieldFromAttribute(scene->m_rootNode, object, attribute, out);
}
