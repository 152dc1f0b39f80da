#pragma once
#include "core/math/ZKEntityHandle.h"

class IZKHavokPhysicsWorld;
class hkpCachingShapePhantom;
class hkpRigidBody;

// One shape the pool keeps for an entity: a query phantom, an interactable body (a copy the pool
// owns) or a plain body placed once (which the world holds). Deleting it takes its phantom or body
// out of the world.
struct ZKShapeContainer
{
    explicit ZKShapeContainer(IZKHavokPhysicsWorld& world) : world(world) {}
    ~ZKShapeContainer();
    ZKShapeContainer(ZKShapeContainer const&) = delete;
    ZKShapeContainer& operator=(ZKShapeContainer const&) = delete;

    hkpCachingShapePhantom* phantom = nullptr;
    hkpRigidBody* body = nullptr;
    hkpRigidBody* paired = nullptr;
    IZKHavokPhysicsWorld& world;
    ZKEntityHandle entity;
    bool bump = false;
    unsigned int bumpTime = 0;
    bool query = false;
    bool parent = false;
    // The pool holds a reference on the body (an interactable copy), beside the world's.
    bool ownsBody = false;
};
