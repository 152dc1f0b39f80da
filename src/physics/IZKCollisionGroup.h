#pragma once

// A system group of the physics world's group filter: bodies sharing one do not collide with each
// other. Travels in property maps as a pointer.
class IZKCollisionGroup
{
public:
    virtual ~IZKCollisionGroup() = default;
    // The group's id, taken from the installed filter on the first call; 0 when it cannot be had.
    virtual unsigned int getCollisionGroupID() const = 0;
};
