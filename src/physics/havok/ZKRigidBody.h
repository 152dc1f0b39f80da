#pragma once
#include "physics/havok/ZKRigidEntityData.h"

// The rigid-body data of an entity made from one scene body: a body without collision layer goes
// on layer "All", every body carries its entity's GUID (property 800), a body that moves the volume of
// its shape (property 3356), and its angular damping is 1.
class ZKRigidBody : public ZKRigidEntityData
{
public:
    static constexpr float kAngularDamping = 1.0f;

    ZKRigidBody(hkpRigidBody const& source, ZKEntityHandle const& parent, IZKHavokPhysicsWorld& world,
                float scale);

    // Gives a body that moves the volume of its shape, once; fixed and key-framed bodies get none.
    static void addVolume(hkpRigidBody& body);
};
