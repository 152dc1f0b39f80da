#pragma once

class IZKHavokConstrainable;

// A constraint that pins an entity's body to a transform its maker keeps and moves; applied to and
// removed from an entity's physics through its physics component.
class IZKPhysicsConstraint
{
public:
    virtual ~IZKPhysicsConstraint() = default;
    // True when the constraint now holds the constrainable's handle body.
    virtual bool applyToConstrainable(IZKHavokConstrainable& constrainable) = 0;
    // Follows the target transform; once a frame while applied.
    virtual void update() = 0;
    // Lets go of everything it holds; harmless when it holds nothing.
    virtual void removeConstraint() = 0;
};
