#pragma once
#include "physkit/hkContactPoint.h"

#include <vector>

class hkpCollidable;
class hkpWorld;

enum hkpContactPointAccept
{
    HK_CONTACT_POINT_ACCEPT = 0,
    // The point stays, but never pushes the two bodies apart.
    HK_CONTACT_POINT_REJECT = 1,
};

// A new contact point between two bodies, before the step's solver uses it.
struct hkpContactPointAddedEvent
{
    hkpCollidable const* m_bodyA;
    hkpCollidable const* m_bodyB;
    hkContactPoint* m_contactPoint;
    // The bodies' relative velocity along the normal, A's minus B's.
    hkReal m_projectedVelocity;
    hkpContactPointAccept m_status = HK_CONTACT_POINT_ACCEPT;
};

// An accepted new point, as the solver takes it up.
struct hkpContactPointConfirmedEvent
{
    hkpCollidable const* m_collidableA;
    hkpCollidable const* m_collidableB;
    hkContactPoint const* m_contactPoint;
    hkReal m_projectedVelocity;
};

// A point that is gone: the bodies parted, or one of them left the world.
struct hkpContactPointRemovedEvent
{
    hkpCollidable const* m_collidableA;
    hkpCollidable const* m_collidableB;
    hkpWorld* m_world;
};

// Every pair in contact, once per step, with all its points.
struct hkpContactProcessEvent
{
    hkpCollidable const* m_collidableA;
    hkpCollidable const* m_collidableB;
    std::vector<hkContactPoint> const* m_contactPoints;

    int getNumContactPoints() const { return static_cast<int>(m_contactPoints->size()); }
    hkContactPoint const& getContactPoint(int i) const { return (*m_contactPoints)[static_cast<std::size_t>(i)]; }
};
