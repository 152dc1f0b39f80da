#pragma once
#include "physkit/hkAabb.h"
#include "physkit/hkContactPoint.h"

#include <functional>
#include <vector>

class hkpCollidable;
class hkpRigidBody;
class hkpWorld;

// The world's queries of one collidable against its bodies. Internal to the kit.
class hkpCollidableQuery
{
public:
    // Answers false to stop the query.
    using Visit = std::function<bool(hkpCollidable const& other, hkContactPoint const& contact)>;

    // The bodies whose boxes overlap the box and that the filter lets filterInfo meet, in uid
    // order, without the one that owns the collidable asking (if any).
    static std::vector<hkpRigidBody*> bodiesInAabb(hkpWorld const& world, hkAabb const& aabb, hkUint32 filterInfo,
                                                   hkpCollidable const* asking);
    // The same into out, whose room is reused: a caller that keeps out allocates nothing once it
    // has held as many bodies.
    static void bodiesInAabb(hkpWorld const& world, hkAabb const& aabb, hkUint32 filterInfo,
                             hkpCollidable const* asking, std::vector<hkpRigidBody*>& out);
    // Every point, within the tolerance, between the collidable and the bodies it may meet; the
    // normal points from the body to the collidable.
    static void closestPoints(hkpWorld const& world, hkpCollidable const& collidable, hkReal tolerance,
                              Visit const& visit);
    // The same against the world's shape phantoms (but the asking one), in the order they entered.
    static void closestPhantomPoints(hkpWorld const& world, hkpCollidable const& collidable, hkReal tolerance,
                                     Visit const& visit);
};
