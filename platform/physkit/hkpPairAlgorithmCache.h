#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

class btCollisionAlgorithm;
class btCollisionConfiguration;
class hkpCollidable;
class hkpRigidBody;
class hkpShapePhantom;
struct btDispatcherInfo;

// The closest-point algorithms of each querying collidable against the bodies and shape phantoms
// it met, kept from one query to the next, so that a warm query neither makes nor frees one per
// pair. They come from the world's pools through a dispatcher of their own: their manifolds never
// reach the world's solver, and the world's manifolds keep their order. A pair's algorithm answers
// as a fresh one would, because each side keeps one collision object for all its queries: the
// querying collidable its query's, a body its own, and a phantom met as a target one made for it
// here. Internal to the kit.
class hkpPairAlgorithmCache
{
    struct Pair
    {
        hkpCollidable const* target;
        btCollisionShape const* targetShape;
        btCollisionAlgorithm* algorithm;
        bool met;
    };

public:
    // What a query visits; a collidable keeps one query of each kind, so that its queries of
    // bodies and of phantoms keep each other's pairs.
    enum Targets
    {
        BODIES,
        PHANTOMS,
        TARGET_KINDS
    };

    // One collidable's query: the collision object that stands for it in every pair test.
    struct Query
    {
        btCollisionObject object;
        std::vector<Pair> pairs;
        // A query under way keeps its algorithms until it ends, even when a visit removes a body or
        // the collidable; a query of the same collidable inside it keeps none.
        bool busy = false;
        bool forgotten = false;
        Targets targets = BODIES;
    };

    // The configuration's pools serve the algorithms; it outlives the cache.
    explicit hkpPairAlgorithmCache(btCollisionConfiguration& configuration);
    ~hkpPairAlgorithmCache();
    hkpPairAlgorithmCache(hkpPairAlgorithmCache const&) = delete;
    hkpPairAlgorithmCache& operator=(hkpPairAlgorithmCache const&) = delete;

    // Starts a query of the collidable, as a Bullet shape at a transform, against the targets.
    Query& beginQuery(hkpCollidable const& asking, btCollisionShape* shape, btTransform const& transform,
                      Targets targets);
    // The points between the queried object and the body or phantom, handed to the callback as the
    // world's pair test hands them.
    void contactPairTest(Query& query, hkpRigidBody const& body, btDispatcherInfo const& info,
                         btCollisionWorld::ContactResultCallback& callback);
    void contactPairTest(Query& query, hkpShapePhantom const& phantom, btDispatcherInfo const& info,
                         btCollisionWorld::ContactResultCallback& callback);
    // Frees the algorithms of targets the query did not meet.
    void endQuery(Query& query);

    // A body's or phantom's collidable leaving the world: its pairs and its queries go.
    void forgetCollidable(hkpCollidable const* collidable);

private:
    using Queries = std::unordered_map<hkpCollidable const*, std::unique_ptr<Query>>;

    // The pair test against a target's collision object; inWorld false when a visit of this query
    // took the target out of the world, so that the test keeps nothing.
    void contactPairTest(Query& query, hkpCollidable const& target, btCollisionObject const& other,
                         bool inWorld, btDispatcherInfo const& info,
                         btCollisionWorld::ContactResultCallback& callback);
    void freePair(Pair& pair);
    void freePairs(Query& query);
    void freeUnmet(Query& query);

    btCollisionDispatcher m_dispatcher;
    std::array<Queries, TARGET_KINDS> m_queries;
    // The collision object of each phantom met as a target, following its shape and transform.
    std::unordered_map<hkpCollidable const*, std::unique_ptr<btCollisionObject>> m_phantomObjects;
    // Queries of a collidable made inside its own query, innermost last.
    std::vector<std::unique_ptr<Query>> m_nested;
};
