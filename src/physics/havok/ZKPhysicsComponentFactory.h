#pragma once
#include "core/memory/eAllocBucket.h"
#include "physics/IZKPhysicsComponentFactory.h"

// Makes an entity's plain physics component over its scene, for every controller type until the
// physics systems give the Physics type a controlling physics system of its own.
class ZKPhysicsComponentFactory : public IZKPhysicsComponentFactory
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);

    // Null without a scene.
    ZKURefCountedPtr<IZKPhysicsComponent> createPhysicsComponent(eControllerType type,
                                                                 ZKURefCountedPtr<ZKGScene> const& scene,
                                                                 IZKEntityMgr& entities) override;
};
