#pragma once

class IZKEntity;
class ZKStringToken;
class ZKUTransform;

// Named points in the world that entities can be moved onto.
class IZKEntityTeleporter
{
public:
    virtual ~IZKEntityTeleporter() = default;
    // A known name gets the new transform.
    virtual void addTeleportPoint(ZKStringToken const& name, ZKUTransform const& transform) = 0;
    // Marks the entity "JustTeleported" and places it.
    virtual void moveEntity(IZKEntity& entity, ZKUTransform const& transform) = 0;
    // A name without point moves nothing and answers false.
    virtual bool moveEntity(IZKEntity& entity, ZKStringToken const& name) = 0;
    // The stored points; the player-proxy point is not counted.
    virtual unsigned long getNumTeleportPoints() const = 0;
    // The point at the index in name order; an index out of range moves nothing.
    virtual void moveEntityToTeleportPoint(IZKEntity& entity, unsigned long index) = 0;
};
