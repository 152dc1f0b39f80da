#pragma once

class IZKPhysicsConstraint;
class ZKUTransform;

// Makes the constraints the game pins bodies with. Each constraint keeps a reference to its target
// transform, which the caller keeps alive and moves, and re-reads it at every update.
class IZKPhysicsConstraintFactory
{
public:
    virtual ~IZKPhysicsConstraintFactory() = default;
    // A joint to an anchor that follows the target; the caller owns the result.
    virtual IZKPhysicsConstraint* createBallAndSocketConstraint(ZKUTransform const& target) = 0;
    // A soft pull of a weightless held body toward the target; the caller owns the result.
    virtual IZKPhysicsConstraint* createOnCursorConstraint(ZKUTransform const& target) = 0;
};
