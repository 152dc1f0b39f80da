#pragma once
#include "core/math/ZKUVector3.h"

// The setting's physics world in the physics kit.
class IZKHavokPhysicsWorld
{
public:
    virtual ~IZKHavokPhysicsWorld() = default;
    virtual ZKUVector3 getGlobalGravity() const = 0;
};
