#pragma once
#include "property/keys/eZKCollisionLayer.h"

class ZKUVector3;
struct ZKRayPickOutput;

// Ray casts against the bodies of the physics world.
class IZKWorldRayCast
{
public:
    virtual ~IZKWorldRayCast() = default;
    // The nearest hit of the ray from `from` to `to` on the layer: true when something is hit, hit
    // then holding the entity and the fraction along the ray (0 at from, 1 at to).
    virtual bool castRay(eZKCollisionLayer layer, ZKUVector3 const& from, ZKUVector3 const& to,
                         ZKRayPickOutput& hit) const = 0;
};
