#pragma once
#include "core/memory/eAllocBucket.h"

class IZKCollisionGroup;
class IZKErrorHandler;
class hkpWorld;

// Makes the collision groups of physics systems over the run's physics world. The service layer
// makes one for the whole run, after the physics world, and destroys it before the world.
class ZKHavokCollisionGroupFactory
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(16);

    ZKHavokCollisionGroupFactory(hkpWorld& world, IZKErrorHandler& errors) : mWorld(world), mErrors(errors) {}

    // A new group the caller owns.
    IZKCollisionGroup* createCollisionGroup() const;

private:
    hkpWorld& mWorld;
    IZKErrorHandler& mErrors;
};
