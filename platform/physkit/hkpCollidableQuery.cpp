#include "physkit/hkpCollidableQuery.h"

#include "physkit/hkpBullet.h"
#include "physkit/hkpCollidable.h"
#include "physkit/hkpCollisionFilter.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpShape.h"
#include "physkit/hkpWorld.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

namespace
{
struct AabbCallback : btBroadphaseAabbCallback
{
    explicit AabbCallback(std::vector<hkpRigidBody*>& out) : found(out) {}
    bool process(btBroadphaseProxy const* proxy) override
    {
        hkpWorldObject* owner = hkpWorldObject::fromBullet(static_cast<btCollisionObject const*>(proxy->m_clientObject));
        if (owner && owner->getObjectType() == hkpWorldObject::OBJECT_ENTITY)
            found.push_back(static_cast<hkpRigidBody*>(owner));
        return true;
    }
    std::vector<hkpRigidBody*>& found;
};

struct PointCallback : btCollisionWorld::ContactResultCallback
{
    PointCallback(btCollisionObject const* query, hkReal tolerance) : m_query(query)
    {
        m_closestDistanceThreshold = tolerance;
    }

    btScalar addSingleResult(btManifoldPoint& p, btCollisionObjectWrapper const* a, int, int,
                             btCollisionObjectWrapper const*, int, int) override
    {
        bool const queryIsA = a->getCollisionObject() == m_query;
        hkContactPoint contact;
        contact.setPosition(hkpFromBullet(queryIsA ? p.getPositionWorldOnB() : p.getPositionWorldOnA()));
        contact.setNormalAndDistance(hkpFromBullet(queryIsA ? p.m_normalWorldOnB : -p.m_normalWorldOnB), p.getDistance());
        points.push_back(contact);
        return 0.0f;
    }

    btCollisionObject const* m_query;
    std::vector<hkContactPoint> points;
};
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
    auto refused = [&](hkpRigidBody* body) {
        return body->getCollidable() == asking ||
               (filter && !filter->isCollisionEnabled(filterInfo, body->getCollisionFilterInfo()));
    };
    callback.found.erase(std::remove_if(callback.found.begin(), callback.found.end(), refused), callback.found.end());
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
    btCollisionObject query;
    query.setCollisionShape(shape->getBulletShape());
    query.setWorldTransform(hkpToBullet(collidable.getTransform()));
    for (hkpRigidBody* body : bodiesInAabb(world, aabb, collidable.getCollisionFilterInfo(), &collidable))
    {
        PointCallback callback(&query, tolerance);
        world.getBulletWorld()->contactPairTest(&query, body->getBulletBody(), callback);
        for (hkContactPoint const& contact : callback.points)
            if (!visit(*body->getCollidable(), contact))
                return;
    }
}
