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
    std::vector<hkpCollisionListener*> const listeners = m_listeners;
    for (hkpCollisionListener* listener : listeners)
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
            call(*listener);
}

void hkpContactReporter::report(btCollisionDispatcher& dispatcher)
{
    std::map<Key, std::vector<btPersistentManifold*>> current;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
    {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        hkpEntity* a = entityOf(manifold->getBody0());
        hkpEntity* b = entityOf(manifold->getBody1());
        if (a && b && manifold->getNumContacts() > 0)
            current[{std::min(a->getUid(), b->getUid()), std::max(a->getUid(), b->getUid())}].push_back(manifold);
    }
    std::map<Key, Pair> previous;
    previous.swap(m_pairs);
    for (auto& [key, manifolds] : current)
    {
        Pair& pair = m_pairs[key];
        std::vector<Point> const& before = previous[key].points;
        std::vector<hkContactPoint> contacts;
        for (btPersistentManifold* manifold : manifolds)
        {
            hkpEntity* body0 = entityOf(manifold->getBody0());
            hkpEntity* body1 = entityOf(manifold->getBody1());
            bool const aIsBody0 = body0->getUid() < body1->getUid();
            pair.a = aIsBody0 ? body0 : body1;
            pair.b = aIsBody0 ? body1 : body0;
            for (int j = 0; j < manifold->getNumContacts(); ++j)
            {
                btManifoldPoint& p = manifold->getContactPoint(j);
                hkContactPoint contact = contactOf(p, aIsBody0);
                auto const id = reinterpret_cast<std::uintptr_t>(p.m_userPersistentData);
                auto known = std::find_if(before.begin(), before.end(), [id](Point const& q) { return q.id == id; });
                Point point{id, known != before.end() && known->rejected};
                if (id == 0 || known == before.end())
                {
                    point.id = ++m_nextId;
                    p.m_userPersistentData = reinterpret_cast<void*>(point.id);
                    hkpContactPointAddedEvent added{pair.a->getCollidable(), pair.b->getCollidable(), &contact,
                                                    projectedVelocity(pair.a, pair.b, contact)};
                    tellListeners([&](hkpCollisionListener& l) { l.contactPointAddedCallback(added); });
                    point.rejected = added.m_status == HK_CONTACT_POINT_REJECT;
                    hkpContactPointConfirmedEvent confirmed{added.m_bodyA, added.m_bodyB, &contact,
                                                            added.m_projectedVelocity};
                    if (!point.rejected)
                        tellListeners([&](hkpCollisionListener& l) { l.contactPointConfirmedCallback(confirmed); });
                }
                if (point.rejected)
                    p.m_distance1 = kHiddenDistance;
                pair.points.push_back(point);
                contacts.push_back(contact);
            }
        }
        hkpContactProcessEvent process{pair.a->getCollidable(), pair.b->getCollidable(), &contacts};
        tellListeners([&](hkpCollisionListener& l) { l.contactProcessCallback(process); });
    }
    for (auto const& [key, pair] : previous)
    {
        auto now = m_pairs.find(key);
        reportRemoved(pair, now == m_pairs.end() ? std::vector<Point>() : now->second.points);
    }
}

void hkpContactReporter::forgetBody(hkpEntity const* body)
{
    for (auto it = m_pairs.begin(); it != m_pairs.end();)
    {
        if (it->second.a != body && it->second.b != body)
        {
            ++it;
            continue;
        }
        Pair const pair = it->second;
        it = m_pairs.erase(it);
        reportRemoved(pair, {});
    }
}

void hkpContactReporter::reportRemoved(Pair const& pair, std::vector<Point> const& stillThere)
{
    for (Point const& point : pair.points)
    {
        bool const kept = std::any_of(stillThere.begin(), stillThere.end(), [&](Point const& q) { return q.id == point.id; });
        if (kept)
            continue;
        hkpContactPointRemovedEvent removed{pair.a->getCollidable(), pair.b->getCollidable(), m_world};
        tellListeners([&](hkpCollisionListener& l) { l.contactPointRemovedCallback(removed); });
    }
}
