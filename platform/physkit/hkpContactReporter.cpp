/*
 * Turns Bullet's contact manifolds into added, confirmed, process and removed events for the
 * registered listeners. Each report with listeners present starts a new round, sorts the manifolds
 * by their bodies' uids and hands each pair's group to reportPair, which stores an id in the
 * Bullet point so that m_points can recognise it next time. Points the round did not meet go to
 * reportRemoved, as do those of a body passed to forgetBody. Pairs whose points were all rejected
 * are kept in m_rejectedPairs, which rejectsPair searches until the next report rebuilds it.
 */
#include "physkit/hkpContactReporter.h"

#include "physkit/hkpBullet.h"
#include "physkit/hkpCollisionListener.h"
#include "physkit/hkpRigidBody.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

namespace
{
// Larger than any body's contact processing threshold, so the solver passes the point by.
constexpr btScalar kHiddenDistance = BT_LARGE_FLOAT;

// Gives null for phantoms and for objects without an owner, so callers can tell bodies from the
// rest.
hkpEntity* entityOf(btCollisionObject const* object)
{
    hkpWorldObject* owner = hkpWorldObject::fromBullet(object);
    return owner && owner->getObjectType() == hkpWorldObject::OBJECT_ENTITY ? static_cast<hkpEntity*>(owner) : nullptr;
}

// The point seen from a (normal from b to a, position on b's surface).
hkContactPoint contactOf(btManifoldPoint const& p, bool aIsBody0)
{
    hkContactPoint contact;
    contact.setPosition(hkpFromBullet(aIsBody0 ? p.getPositionWorldOnB() : p.getPositionWorldOnA()));
    btVector3 const normal = aIsBody0 ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
    contact.setNormalAndDistance(hkpFromBullet(normal), p.getDistance());
    return contact;
}

// Negative while the bodies approach: with the normal (0, 1, 0) from b to a, a falling at 3 onto a
// resting b gives -3.
hkReal projectedVelocity(hkpEntity* a, hkpEntity* b, hkContactPoint const& contact)
{
    hkVector4 va;
    hkVector4 vb;
    static_cast<hkpRigidBody*>(a)->getPointVelocity(contact.getPosition(), va);
    static_cast<hkpRigidBody*>(b)->getPointVelocity(contact.getPosition(), vb);
    hkVector4 const& n = contact.getNormal();
    return (va.x - vb.x) * n.x + (va.y - vb.y) * n.y + (va.z - vb.z) * n.z;
}
} // namespace

void hkpContactReporter::addListener(hkpCollisionListener* listener)
{
    // Null and already registered listeners are ignored, so no listener is told twice of one
    // event.
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void hkpContactReporter::removeListener(hkpCollisionListener* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

// A listener removed by an earlier one in the same round is not called.
template <typename Call>
void hkpContactReporter::tellListeners(Call const& call)
{
    // A copy is walked because a callback may add or remove listeners; one added during an event
    // first hears of a later one.
    m_calling = m_listeners;
    for (hkpCollisionListener* listener : m_calling)
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
            call(*listener);
}

void hkpContactReporter::report(btCollisionDispatcher& dispatcher)
{
    if (m_listeners.empty())
    {
        // Nobody to tell: points are tracked afresh once a listener comes.
        m_points.clear();
        m_rejectedPairs.clear();
        return;
    }
    ++m_round;
    m_entries.clear();
    m_rejectedPairs.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
    {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        hkpEntity* a = entityOf(manifold->getBody0());
        hkpEntity* b = entityOf(manifold->getBody1());
        if (a && b && manifold->getNumContacts() > 0)
            m_entries.emplace_back(std::min(a->getUid(), b->getUid()), std::max(a->getUid(), b->getUid()), i, manifold);
    }
    // The index is unique and stands before the manifold pointer in the tuple, so pointers are
    // never compared and the order does not depend on addresses.
    std::sort(m_entries.begin(), m_entries.end());
    for (auto first = m_entries.cbegin(); first != m_entries.cend();)
    {
        auto last = std::find_if(first, m_entries.cend(), [&](Entry const& e) {
            return std::get<0>(e) != std::get<0>(*first) || std::get<1>(e) != std::get<1>(*first);
        });
        reportPair(first, last);
        first = last;
    }
    // Ids are collected first because reportRemoved erases from m_points, which must not happen
    // while this loop iterates over it.
    std::vector<std::uintptr_t> gone;
    for (auto const& [id, point] : m_points)
        if (point.seen != m_round)
            gone.push_back(id);
    reportRemoved(std::move(gone));
}

void hkpContactReporter::reportPair(std::vector<Entry>::const_iterator first, std::vector<Entry>::const_iterator last)
{
    m_contacts.clear();
    hkpEntity* a = nullptr;
    hkpEntity* b = nullptr;
    bool allRejected = true;
    for (auto entry = first; entry != last; ++entry)
    {
        btPersistentManifold* manifold = std::get<3>(*entry);
        hkpEntity* body0 = entityOf(manifold->getBody0());
        hkpEntity* body1 = entityOf(manifold->getBody1());
        // Bullet may order the bodies differently from one manifold to the next, so a is fixed as
        // the body with the lower uid.
        bool const aIsBody0 = body0->getUid() < body1->getUid();
        a = aIsBody0 ? body0 : body1;
        b = aIsBody0 ? body1 : body0;
        for (int j = 0; j < manifold->getNumContacts(); ++j)
        {
            btManifoldPoint& p = manifold->getContactPoint(j);
            hkContactPoint contact = contactOf(p, aIsBody0);
            // A point without a known id is new. That includes points still carrying an id from
            // before m_points was cleared, since ids only count up.
            auto known = m_points.find(reinterpret_cast<std::uintptr_t>(p.m_userPersistentData));
            if (known == m_points.end())
            {
                std::uintptr_t const id = ++m_nextId;
                p.m_userPersistentData = reinterpret_cast<void*>(id);
                // Listeners get a local copy of the contact: what they change shows in this
                // round's later events, but the Bullet point keeps its values.
                hkpContactPointAddedEvent added{a->getCollidable(), b->getCollidable(), &contact,
                                                projectedVelocity(a, b, contact)};
                tellListeners([&](hkpCollisionListener& l) { l.contactPointAddedCallback(added); });
                bool const rejected = added.m_status == HK_CONTACT_POINT_REJECT;
                if (!rejected)
                {
                    hkpContactPointConfirmedEvent confirmed{added.m_bodyA, added.m_bodyB, &contact,
                                                            added.m_projectedVelocity};
                    tellListeners([&](hkpCollisionListener& l) { l.contactPointConfirmedCallback(confirmed); });
                }
                known = m_points.emplace(id, Point{a, b, rejected, m_round}).first;
            }
            known->second.seen = m_round;
            allRejected = allRejected && known->second.rejected;
            // Repeated each round because Bullet recomputes the distance when it refreshes a
            // manifold; the contact was copied earlier and is not affected.
            if (known->second.rejected)
                p.m_distance1 = kHiddenDistance;
            m_contacts.push_back(contact);
        }
    }
    // Pairs come in the order of their uids, so the list stays sorted.
    if (allRejected)
        m_rejectedPairs.emplace_back(a->getUid(), b->getUid());
    hkpContactProcessEvent process{a->getCollidable(), b->getCollidable(), &m_contacts};
    tellListeners([&](hkpCollisionListener& l) { l.contactProcessCallback(process); });
}

bool hkpContactReporter::rejectsPair(btCollisionObject const* a, btCollisionObject const* b) const
{
    hkpEntity const* entityA = entityOf(a);
    hkpEntity const* entityB = entityOf(b);
    if (!entityA || !entityB)
        return false;
    // Stored pairs have the smaller uid first, so uids 9 and 4 are looked up as (4, 9).
    Pair const pair = std::minmax(entityA->getUid(), entityB->getUid());
    return std::binary_search(m_rejectedPairs.begin(), m_rejectedPairs.end(), pair);
}

// The body must still be alive here, because reporting its points reads its uid and its
// collidable.
void hkpContactReporter::forgetBody(hkpEntity const* body)
{
    // Erasing leaves the remaining pairs in order, which the binary search in rejectsPair needs.
    std::erase_if(m_rejectedPairs, [body](Pair const& pair) {
        return pair.first == body->getUid() || pair.second == body->getUid();
    });
    std::vector<std::uintptr_t> gone;
    for (auto const& [id, point] : m_points)
        if (point.a == body || point.b == body)
            gone.push_back(id);
    reportRemoved(std::move(gone));
}

// In the order of the pairs' uids, then of the points' ids.
void hkpContactReporter::reportRemoved(std::vector<std::uintptr_t> ids)
{
    auto order = [this](std::uintptr_t id) {
        Point const& p = m_points.at(id);
        return std::make_tuple(p.a->getUid(), p.b->getUid(), id);
    };
    std::sort(ids.begin(), ids.end(), [&](std::uintptr_t x, std::uintptr_t y) { return order(x) < order(y); });
    for (std::uintptr_t id : ids)
    {
        // Copied out because the erase destroys the entry; listeners then run with the point
        // already gone from m_points.
        Point const point = m_points.at(id);
        m_points.erase(id);
        hkpContactPointRemovedEvent removed{point.a->getCollidable(), point.b->getCollidable(), m_world};
        tellListeners([&](hkpCollisionListener& l) { l.contactPointRemovedCallback(removed); });
    }
}
