#pragma once
#include "core/memory/ZKAllocator.h"
#include "physics/ZKRayPickOutput.h"
#include "property/keys/eZKCollisionLayer.h"

#include <vector>

class ZKUVector3;

// Ray casts against the bodies of the physics world. Fractions run along the ray, 0 at from and 1
// at to.
class IZKWorldRayCast
{
public:
    using Hits = std::vector<ZKRayPickOutput, ZKAllocator<ZKRayPickOutput, kAllocBucketGeneral>>;

    virtual ~IZKWorldRayCast() = default;
    // The nearest hit of the ray on the layer: true when something is hit, hit then holding the
    // entity and the fraction.
    virtual bool castRay(eZKCollisionLayer layer, ZKUVector3 const& from, ZKUVector3 const& to,
                         ZKRayPickOutput& hit) const = 0;
    // Every hit, appended to hits (when given) nearest first; true when something is hit.
    virtual bool castRay(eZKCollisionLayer layer, ZKUVector3 const& from, ZKUVector3 const& to,
                         Hits* hits) const = 0;
    // True when something is hit, fraction and normal then those of the nearest hit; both are left
    // alone on a miss.
    virtual bool castRay(eZKCollisionLayer layer, ZKUVector3 const& from, ZKUVector3 const& to,
                         float& fraction, ZKUVector3& normal) const = 0;
};
