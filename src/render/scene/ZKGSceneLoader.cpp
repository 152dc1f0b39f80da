/*
 * Turns a scene file into a scene built from separate parts: models, cameras, physics, animation
 * and, where the file has edge chains, a topology. loadScene gets the resource and hands it to
 * loadFromHKX, which finds the scene data, builds the parts and passes them to the new ZKGScene.
 * Until that scene exists the parts belong to unique pointers, so an early return frees whatever
 * was built.
 */
#include "render/scene/ZKGSceneLoader.h"

#include "animkit/hkaAnimationContainer.h"
#include "core/memory/ZKMemoryOperators.h"
#include "physics/scene/ZKGScenePhysics.h"
#include "physkit/hkRootLevelContainer.h"
#include "physkit/hkxScene.h"
#include "render/scene/ZKGHKXResource.h"
#include "render/scene/ZKGSceneAnimation.h"
#include "render/scene/ZKGSceneCameras.h"
#include "render/scene/ZKGSceneModel.h"
#include "render/scene/ZKGSceneTopology.h"
#include "resource/IZKUResourceManager.h"

#include <memory>

namespace
{
// Stands in for the animation container of a file that has none.
hkaAnimationContainer const kNoAnimation;

// Gives a part allocated from the scene parts' bucket an owner at once; the caller tests the
// result for null.
template <class Part, class... Args> std::unique_ptr<Part> makePart(Args&&... args)
{
    return std::unique_ptr<Part>(new (ZKGScene::kPartAllocBucket) Part(std::forward<Args>(args)...));
}
} // namespace

ZKURefCountedPtr<ZKGScene> ZKGSceneLoader::loadScene(ZKUResourceName const& name,
                                                     IZKUResourceManager const& manager) const
{
    ZKURefCountedConstPtr<ZKGHKXResource> resource =
        manager.loadTypedConst<ZKGHKXResource>(name, true, ZKGHKXResource::getStaticResourceType());
    return resource ? loadFromHKX(name, std::move(resource)) : nullptr;
}

ZKURefCountedPtr<ZKGScene> ZKGSceneLoader::loadFromHKX(ZKUResourceName const&,
                                                       ZKURefCountedConstPtr<ZKGHKXResource> resource) const
{
    hkRootLevelContainer const* const root = resource ? resource->getRootContainer() : nullptr;
    if (root == nullptr)
        return nullptr;
    auto const* const scene = static_cast<hkxScene const*>(root->findObjectByType("hkxScene"));
    if (scene == nullptr)
        return nullptr;
    hkaAnimationContainer const& container =
        resource->getAnimContainer() != nullptr ? *resource->getAnimContainer() : kNoAnimation;

    std::unique_ptr<ZKGSceneModel> models = makePart<ZKGSceneModel>(container);
    std::unique_ptr<ZKGSceneCameras> cameras = makePart<ZKGSceneCameras>(resource, container, *scene);
    std::unique_ptr<ZKGScenePhysics> physics = makePart<ZKGScenePhysics>(*root);
    // The animation is built on the models by reference, so they must come first and exist.
    std::unique_ptr<ZKGSceneAnimation> animation = models ? makePart<ZKGSceneAnimation>(*models) : nullptr;
    bool const hasTopology = ZKGSceneTopology::hasTopologyNodes(*scene);
    std::unique_ptr<ZKGSceneTopology> topology = hasTopology ? makePart<ZKGSceneTopology>(*scene) : nullptr;
    // A missing topology is a failure only when the scene has topology nodes; otherwise null is
    // the expected value.
    bool const built = models && cameras && physics && animation && (topology || !hasTopology);
    if (scene->m_rootNode == nullptr || !built)
        return nullptr;
    ZKURefCountedPtr<ZKGScene> made(new (ZKGScene::kAllocBucket)
                                        ZKGScene(*physics, *animation, *models, *cameras, topology.get()));
    // The parts are let go only once the scene exists. Releasing them earlier would leak them if
    // no scene was made.
    if (made)
    {
        physics.release();
        animation.release();
        models.release();
        cameras.release();
        topology.release();
    }
    return made;
}
