#pragma once

// Something the physics side does to an entity's bodies each step (an anti-gravity pull, say);
// attached to a physics component, which does not own it.
class IZKPhysicsEntityAction
{
public:
    virtual ~IZKPhysicsEntityAction() = default;
};
