#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <memory>
#include <unordered_map>
#include <vector>

class btCollisionAlgorithm;
class btCollisionConfiguration;
class hkpCollidable;
class hkpRigidBody;
struct btDispatcherInfo;

// The closest-point algorithms of each querying collidable against the bodies it met, kept from
// one query to the next, so that a warm query neither makes nor frees one per pair. They come from
// the world's pools through a dispatcher of their own: their manifolds never reach the world's
// solver, and the world's manifolds keep their order. A pair's algorithm answers as a fresh one would, because the
// querying collidable keeps one collision object for all its queries. Internal to the kit.
class hkpPairAlgorithmCache
{
    struct Pair
    {
        hkpRigidBody const* body;
        btCollisionShape const* bodyShape;
        btCollisionAlgorithm* algorithm;
        bool met;
    };

public:
    // One collidable's query: the collision object that stands for it in every pair test.
    struct Query
    {
        btCollisionObject object;
        std::vector<Pair> pairs;
        // A query under way keeps its algorithms until it ends, even when a visit removes a body or
        // the collidable; a query of the same collidable inside it keeps none.
        bool busy = false;
        bool forgotten = false;
    };

    // The configuration's pools serve the algorithms; it outlives the cache.
    explicit hkpPairAlgorithmCache(btCollisionConfiguration& configuration);
    ~hkpPairAlgorithmCache();
    hkpPairAlgorithmCache(hkpPairAlgorithmCache const&) = delete;
    hkpPairAlgorithmCache& operator=(hkpPairAlgorithmCache const&) = delete;

    // Starts a query of the collidable as a Bullet shape at a transform.
    Query& beginQuery(hkpCollidable const& asking, btCollisionShape* shape, btTransform const& transform);
    // The points between the queried object and the body, handed to the callback as the world's
    // pair test hands them.
    void contactPairTest(Query& query, hkpRigidBody const& body, btDispatcherInfo const& info,
                         btCollisionWorld::ContactResultCallback& callback);
    // Frees the algorithms of bodies the query did not meet.
    void endQuery(Query& query);

    // A body or collidable leaving the world: its pairs go.
    void forgetBody(hkpRigidBody const* body);
    void forgetCollidable(hkpCollidable const* collidable);

private:
    void freePair(Pair& pair);
    void freePairs(Query& query);
    void freeUnmet(Query& query);

    btCollisionDispatcher m_dispatcher;
    std::unordered_map<hkpCollidable const*, std::unique_ptr<Query>> m_queries;
    // Queries of a collidable made inside its own query, innermost last.
    std::vector<std::unique_ptr<Query>> m_nested;
};
