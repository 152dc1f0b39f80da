#pragma once
#include "physkit/hkAabb.h"
#include "physkit/hkContactPoint.h"

#include <type_traits>
#include <vector>

class hkpCollidable;
class hkpRigidBody;
class hkpWorld;

// The world's queries of one collidable against its bodies. Internal to the kit.
class hkpCollidableQuery
{
public:
    // Answers false to stop the query. Borrows the callable it is made from for the one call it is
    // passed to, so a query copies and allocates nothing for it.
    class Visit
    {
    public:
        template <typename F>
            requires(!std::is_same_v<std::remove_cvref_t<F>, Visit>)
        Visit(F&& visit)
            : m_callable(const_cast<void*>(static_cast<void const*>(&visit))),
              m_call([](void* callable, hkpCollidable const& other, hkContactPoint const& contact) {
                  return (*static_cast<std::remove_reference_t<F>*>(callable))(other, contact);
              })
        {
        }
        bool operator()(hkpCollidable const& other, hkContactPoint const& contact) const
        {
            return m_call(m_callable, other, contact);
        }

    private:
        void* m_callable;
        bool (*m_call)(void*, hkpCollidable const&, hkContactPoint const&);
    };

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
