/*
 * Finds what a collidable touches or nearly touches, using Bullet's broadphase for candidate
 * bodies and its pair tests for the points. closestPoints asks for the shape's box with the
 * tolerance, has bodiesInAabb filter and sort the bodies, then runs one pair test per body.
 * closestPhantomPoints walks the world's phantoms instead and does the box and filter checks
 * itself. Both pass their results through PointCallback, which turns each point to face the query.
 */
#include "physkit/hkpCollidableQuery.h"

#include "physkit/hkpBullet.h"
#include "physkit/hkpCollidable.h"
#include "physkit/hkpCollisionFilter.h"
#include "physkit/hkpPairAlgorithmCache.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpShapePhantom.h"
#include "physkit/hkpShape.h"
#include "physkit/hkpWorld.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <utility>

namespace
{
struct AabbCallback : btBroadphaseAabbCallback
{
    explicit AabbCallback(std::vector<hkpRigidBody*>& out) : found(out) {}
    bool process(btBroadphaseProxy const* proxy) override
    {
        hkpWorldObject* owner = hkpWorldObject::fromBullet(static_cast<btCollisionObject const*>(proxy->m_clientObject));
        // Phantoms and objects without an owner are dropped here; the cast to hkpRigidBody relies
        // on this check.
        if (owner && owner->getObjectType() == hkpWorldObject::OBJECT_ENTITY)
            found.push_back(static_cast<hkpRigidBody*>(owner));
        return true;
    }
    std::vector<hkpRigidBody*>& found;
};

// Hands each point to the visit as the simulation finds it, and ignores the rest once the visit
// has asked to stop.
struct PointCallback : btCollisionWorld::ContactResultCallback
{
    PointCallback(btCollisionObject const* query, hkReal tolerance, hkpCollidable const& other,
                  hkpCollidableQuery::Visit const& visit)
        : m_query(query), m_other(other), m_visit(visit)
    {
        // Bullet's default threshold is zero, which would leave out points where the shapes are
        // still apart.
        m_closestDistanceThreshold = tolerance;
    }

    btScalar addSingleResult(btManifoldPoint& p, btCollisionObjectWrapper const* a, int, int,
                             btCollisionObjectWrapper const*, int, int) override
    {
        // The pair test may go on delivering points after the visit has said stop.
        if (m_stopped)
            return 0.0f;
        // Bullet may pass the pair in either order, and its normal points from B to A. When the
        // query is B, the normal is negated and the point on A is taken, so the position lies on
        // the other object and the normal points to the query either way.
        bool const queryIsA = a->getCollisionObject() == m_query;
        hkContactPoint contact;
        contact.setPosition(hkpFromBullet(queryIsA ? p.getPositionWorldOnB() : p.getPositionWorldOnA()));
        contact.setNormalAndDistance(hkpFromBullet(queryIsA ? p.m_normalWorldOnB : -p.m_normalWorldOnB), p.getDistance());
        m_stopped = !m_visit(m_other, contact);
        return 0.0f;
    }

    btCollisionObject const* m_query;
    hkpCollidable const& m_other;
    hkpCollidableQuery::Visit const& m_visit;
    bool m_stopped = false;
};

// The bodies a query visits, kept between queries so that warm queries allocate nothing. A query
// takes the list and gives it back, so a query started inside a visit gets a list of its own.
thread_local std::vector<hkpRigidBody*> tQueryBodies;
} // namespace

std::vector<hkpRigidBody*> hkpCollidableQuery::bodiesInAabb(hkpWorld const& world, hkAabb const& aabb,
                                                             hkUint32 filterInfo, hkpCollidable const* asking)
{
    std::vector<hkpRigidBody*> found;
    bodiesInAabb(world, aabb, filterInfo, asking, found);
    return found;
}

void hkpCollidableQuery::bodiesInAabb(hkpWorld const& world, hkAabb const& aabb, hkUint32 filterInfo,
                                      hkpCollidable const* asking, std::vector<hkpRigidBody*>& out)
{
    out.clear();
    AabbCallback callback(out);
    world.getBulletWorld()->getBroadphase()->aabbTest(hkpToBullet(aabb.m_min), hkpToBullet(aabb.m_max), callback);
    hkpCollisionFilter const* filter = world.getCollisionFilter();
    // The asking collidable is matched by address, so one that no body owns excludes nothing.
    // Without a filter, no body is refused for its filter info.
    auto refused = [&](hkpRigidBody* body) {
        return body->getCollidable() == asking ||
               (filter && !filter->isCollisionEnabled(filterInfo, body->getCollisionFilterInfo()));
    };
    callback.found.erase(std::remove_if(callback.found.begin(), callback.found.end(), refused), callback.found.end());
    // The broadphase's order depends on its internal structure; uid order makes the sequence of
    // visits repeatable.
    std::sort(callback.found.begin(), callback.found.end(),
              [](hkpRigidBody* a, hkpRigidBody* b) { return a->getUid() < b->getUid(); });
}

void hkpCollidableQuery::closestPoints(hkpWorld const& world, hkpCollidable const& collidable, hkReal tolerance,
                                       Visit const& visit)
{
    hkpShape const* shape = collidable.getShape();
    if (!shape)
        return;
    hkAabb aabb;
    shape->getAabb(collidable.getTransform(), tolerance, aabb);
    hkpPairAlgorithmCache& pairs = world.getPairAlgorithmCache();
    hkpPairAlgorithmCache::Query& query =
        pairs.beginQuery(collidable, shape->getBulletShape(), hkpToBullet(collidable.getTransform()));
    std::vector<hkpRigidBody*> bodies = std::move(tQueryBodies);
    bodiesInAabb(world, aabb, collidable.getCollisionFilterInfo(), &collidable, bodies);
    for (hkpRigidBody* body : bodies)
    {
        // One callback per body, because it carries the collidable that the visit is told about.
        PointCallback callback(&query.object, tolerance, *body->getCollidable(), visit);
        pairs.contactPairTest(query, *body, world.getBulletWorld()->getDispatchInfo(), callback);
        if (callback.m_stopped)
            break;
    }
    // Reached after an early stop too, hence the break above instead of a return: the query must
    // be ended and the list given back.
    pairs.endQuery(query);
    tQueryBodies = std::move(bodies);
}

void hkpCollidableQuery::closestPhantomPoints(hkpWorld const& world, hkpCollidable const& collidable, hkReal tolerance,
                                              Visit const& visit)
{
    hkpShape const* shape = collidable.getShape();
    if (!shape || !shape->getBulletShape())
        return;
    hkAabb aabb;
    shape->getAabb(collidable.getTransform(), tolerance, aabb);
    // Temporary objects are enough here: they borrow the shapes, copy the transforms and are not
    // added to the world.
    btCollisionObject query;
    query.setCollisionShape(shape->getBulletShape());
    query.setWorldTransform(hkpToBullet(collidable.getTransform()));
    hkpCollisionFilter const* filter = world.getCollisionFilter();
    for (hkpPhantom const* phantom : world.getPhantoms())
    {
        // The cast below takes each phantom that gets past this check to be an hkpShapePhantom.
        if (phantom->getType() == HK_PHANTOM_AABB || phantom->getCollidable() == &collidable)
            continue;
        auto const& other = static_cast<hkpShapePhantom const&>(*phantom);
        hkpShape const* otherShape = other.getCollidable()->getShape();
        if (!otherShape || !otherShape->getBulletShape() ||
            (filter && !filter->isCollisionEnabled(collidable.getCollisionFilterInfo(), other.getCollisionFilterInfo())))
            continue;
        hkAabb box;
        other.calcAabb(box);
        // The comparisons are strict, so boxes that just touch go on to the pair test: with the
        // query box ending at x = 1.0, a phantom box starting at 1.0 is tested and one starting at
        // 1.1 is skipped.
        bool const apart = box.m_min.x > aabb.m_max.x || box.m_max.x < aabb.m_min.x || box.m_min.y > aabb.m_max.y ||
                           box.m_max.y < aabb.m_min.y || box.m_min.z > aabb.m_max.z || box.m_max.z < aabb.m_min.z;
        if (apart)
            continue;
        btCollisionObject target;
        target.setCollisionShape(otherShape->getBulletShape());
        target.setWorldTransform(hkpToBullet(other.getTransform()));
        PointCallback callback(&query, tolerance, *other.getCollidable(), visit);
        world.getBulletWorld()->contactPairTest(&query, &target, callback);
        if (callback.m_stopped)
            return;
    }
}
