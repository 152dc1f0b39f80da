/*
 * Runs closest-point tests between a querying collidable and bodies, and keeps each pair's Bullet
 * algorithm for the next query. Calls to contactPairTest belong between beginQuery and endQuery:
 * the first clears the met marks, each test sets its own, and the last frees the pairs left
 * unmarked. While a kept query is busy, forgetting a body or collidable only leaves marks on it,
 * and endQuery does the freeing, so an algorithm is not destroyed while it runs.
 */
#include "physkit/hkpPairAlgorithmCache.h"

#include "physkit/hkpRigidBody.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

namespace
{
// Hands each point an algorithm finds straight to the callback, as the world's own pair test does,
// with the two objects in the order the algorithm's manifold holds them.
struct BridgedResult : btManifoldResult
{
    BridgedResult(btCollisionObjectWrapper const* a, btCollisionObjectWrapper const* b,
                  btCollisionWorld::ContactResultCallback& callback)
        : btManifoldResult(a, b), m_callback(callback)
    {
        // Lets the algorithms report points of shapes that are still apart, up to the callback's
        // distance.
        m_closestPointDistanceThreshold = callback.m_closestDistanceThreshold;
    }

    void addContactPoint(btVector3 const& normalOnBInWorld, btVector3 const& pointInWorld, btScalar depth) override
    {
        // An algorithm may hold its manifold with the objects the other way round; wrappers, part
        // ids and indices must then all swap together.
        bool const swapped = m_manifoldPtr->getBody0() != m_body0Wrap->getCollisionObject();
        // The normal points from B towards A and a negative depth means penetration: normal (0, 1,
        // 0), a point at y = 2 and depth -0.1 put A's point at y = 1.9.
        btVector3 const pointA = pointInWorld + normalOnBInWorld * depth;
        btCollisionObjectWrapper const* first = swapped ? m_body1Wrap : m_body0Wrap;
        btCollisionObjectWrapper const* second = swapped ? m_body0Wrap : m_body1Wrap;
        btManifoldPoint point(first->getCollisionObject()->getWorldTransform().invXform(pointA),
                              second->getCollisionObject()->getWorldTransform().invXform(pointInWorld),
                              normalOnBInWorld, depth);
        point.m_positionWorldOnA = pointA;
        point.m_positionWorldOnB = pointInWorld;
        point.m_partId0 = swapped ? m_partId1 : m_partId0;
        point.m_partId1 = swapped ? m_partId0 : m_partId1;
        point.m_index0 = swapped ? m_index1 : m_index0;
        point.m_index1 = swapped ? m_index0 : m_index1;
        m_callback.addSingleResult(point, first, point.m_partId0, point.m_index0, second, point.m_partId1,
                                   point.m_index1);
    }

    btCollisionWorld::ContactResultCallback& m_callback;
};

} // namespace

hkpPairAlgorithmCache::hkpPairAlgorithmCache(btCollisionConfiguration& configuration) : m_dispatcher(&configuration)
{
}

hkpPairAlgorithmCache::~hkpPairAlgorithmCache()
{
    // Destroying a Pair frees nothing, so the algorithms go back to the pools here, while the
    // dispatcher still exists.
    for (auto& [collidable, query] : m_queries)
        freePairs(*query);
}

hkpPairAlgorithmCache::Query& hkpPairAlgorithmCache::beginQuery(hkpCollidable const& asking, btCollisionShape* shape,
                                                                btTransform const& transform)
{
    // The map holds pointers, so a Query stays at its address when a later insertion rehashes the
    // map.
    std::unique_ptr<Query>& kept = m_queries[&asking];
    if (!kept)
        kept = std::make_unique<Query>();
    Query* query = kept.get();
    // The outer query is still using its object and pairs, so the inner one gets a Query of its
    // own.
    if (query->busy)
        query = m_nested.emplace_back(std::make_unique<Query>()).get();
    // Kept algorithms were made for the old shape and cannot serve a new one.
    if (query->object.getCollisionShape() != shape)
    {
        freePairs(*query);
        query->object.setCollisionShape(shape);
    }
    query->object.setWorldTransform(transform);
    for (Pair& pair : query->pairs)
        pair.met = false;
    query->busy = true;
    return *query;
}

void hkpPairAlgorithmCache::contactPairTest(Query& query, hkpRigidBody const& body, btDispatcherInfo const& info,
                                            btCollisionWorld::ContactResultCallback& callback)
{
    btCollisionObject const& other = *body.getBulletBody();
    btCollisionObjectWrapper a(nullptr, query.object.getCollisionShape(), &query.object,
                               query.object.getWorldTransform(), -1, -1);
    btCollisionObjectWrapper b(nullptr, other.getCollisionShape(), &other, other.getWorldTransform(), -1, -1);
    // A body that a visit of this query took out of the world is tested once more, as the query
    // listed it, but keeps nothing.
    Pair transient{&body, other.getCollisionShape(), nullptr, true};
    Pair* pair = &transient;
    if (body.getWorld())
    {
        auto at = std::find_if(query.pairs.begin(), query.pairs.end(), [&](Pair const& p) { return p.body == &body; });
        if (at == query.pairs.end())
            at = query.pairs.insert(at, transient);
        else if (at->bodyShape != other.getCollisionShape())
            freePair(*at);
        // Taken after the insertion, which may move the pairs. It stays good during
        // processCollision, since a nested query has its own list and forgetBody does not shrink a
        // busy one.
        pair = &*at;
    }
    if (!pair->algorithm)
    {
        // With no manifold passed in, the algorithm gets its own from this dispatcher.
        pair->algorithm = m_dispatcher.findAlgorithm(&a, &b, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
        pair->bodyShape = other.getCollisionShape();
    }
    // Set before the algorithm runs, because a visit may call forgetBody, which clears the mark;
    // setting it afterwards would keep a forgotten pair.
    pair->met = true;
    if (pair->algorithm)
    {
        BridgedResult result(&a, &b, callback);
        pair->algorithm->processCollision(&a, &b, info, &result);
    }
    // Does nothing when a stored pair was used, as the transient's algorithm is then still null.
    freePair(transient);
}

void hkpPairAlgorithmCache::endQuery(Query& query)
{
    query.busy = false;
    // Nested queries must end innermost first, since only the last is compared. The caller's
    // reference is dead after the pop.
    if (!m_nested.empty() && m_nested.back().get() == &query)
    {
        freePairs(query);
        m_nested.pop_back();
        return;
    }
    freeUnmet(query);
    if (query.forgotten)
    {
        // Found by the query's address, as the collidable that keys the entry is not at hand here.
        // The erase destroys the query.
        auto const at = std::find_if(m_queries.begin(), m_queries.end(),
                                     [&](auto const& entry) { return entry.second.get() == &query; });
        freePairs(query);
        m_queries.erase(at);
    }
}

void hkpPairAlgorithmCache::forgetBody(hkpRigidBody const* body)
{
    for (auto& [collidable, query] : m_queries)
    {
        for (Pair& pair : query->pairs)
            if (pair.body == body)
            {
                // With the pointer cleared, a later body at the same address cannot match this
                // stale pair.
                pair.body = nullptr;
                pair.met = false;
            }
        if (!query->busy)
            freeUnmet(*query);
    }
    // The body may have made queries itself, so the entry under its own collidable goes too.
    if (body)
        forgetCollidable(body->getCollidable());
}

void hkpPairAlgorithmCache::forgetCollidable(hkpCollidable const* collidable)
{
    auto const at = m_queries.find(collidable);
    if (at == m_queries.end())
        return;
    if (at->second->busy)
    {
        at->second->forgotten = true;
        return;
    }
    freePairs(*at->second);
    m_queries.erase(at);
}

void hkpPairAlgorithmCache::freePair(Pair& pair)
{
    if (!pair.algorithm)
        return;
    // The algorithm lives in memory from the dispatcher, so it is destroyed by hand and the memory
    // handed back, not deleted.
    pair.algorithm->~btCollisionAlgorithm();
    m_dispatcher.freeCollisionAlgorithm(pair.algorithm);
    pair.algorithm = nullptr;
}

void hkpPairAlgorithmCache::freePairs(Query& query)
{
    for (Pair& pair : query.pairs)
        freePair(pair);
    query.pairs.clear();
}

void hkpPairAlgorithmCache::freeUnmet(Query& query)
{
    // Freed before the erase, since remove_if overwrites the dropped pairs and would lose their
    // algorithm pointers.
    for (Pair& pair : query.pairs)
        if (!pair.met)
            freePair(pair);
    query.pairs.erase(std::remove_if(query.pairs.begin(), query.pairs.end(), [](Pair const& pair) { return !pair.met; }),
                      query.pairs.end());
}
