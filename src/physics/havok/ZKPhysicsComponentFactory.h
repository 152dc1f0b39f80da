#pragma once
#include "core/memory/eAllocBucket.h"
#include "physics/IZKPhysicsComponentFactory.h"

class IZKUMessageHandler;

// Makes an entity's physics component over its scene: a controlling physics system for the Physics
// controller type, the plain component of scene bodies for every other.
class ZKPhysicsComponentFactory : public IZKPhysicsComponentFactory
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);

    explicit ZKPhysicsComponentFactory(IZKUMessageHandler& bus) : mBus(bus) {}

    // Null without a scene.
    ZKURefCountedPtr<IZKPhysicsComponent> createPhysicsComponent(eControllerType type,
                                                                 ZKURefCountedPtr<ZKGScene> const& scene,
                                                                 IZKEntityMgr& entities) override;

private:
    IZKUMessageHandler& mBus;
};
