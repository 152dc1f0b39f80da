#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "resource/eControllerType.h"

class IZKEntityMgr;
class IZKPhysicsComponent;
class ZKGScene;

// Makes the physics component of an entity on its scene: a controlling physics system for the
// Physics controller type, the scene's plain physics component for the others.
class IZKPhysicsComponentFactory
{
public:
    virtual ~IZKPhysicsComponentFactory() = default;
    // Null when none can be made.
    virtual ZKURefCountedPtr<IZKPhysicsComponent> createPhysicsComponent(eControllerType type,
                                                                         ZKURefCountedPtr<ZKGScene> const& scene,
                                                                         IZKEntityMgr& entities) = 0;
};
