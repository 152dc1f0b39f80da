#pragma once

class hkpRigidBody;
struct hkVector4;

// What a constraint holds of an entity's physics: the body it pins (the handle) and the ways to
// move the entity's bodies after it.
class IZKHavokConstrainable
{
public:
    virtual ~IZKHavokConstrainable() = default;
    // Moves every body of the entity by the offset.
    virtual void translatePhysicsEntity(hkVector4 const& offset) = 0;
    // Pulls the bodies after a constraint that moved on by the offset.
    virtual void propagateConstraintChange(hkVector4 const& offset) = 0;
    // The body constraints hold; null when there is none to hold.
    virtual hkpRigidBody* selectHandleFromRigidBodies() = 0;
    // How strongly a held body is kept from turning (0: free).
    virtual float getRotationRestrictionAmount() = 0;
};
