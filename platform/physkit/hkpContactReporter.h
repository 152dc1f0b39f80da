#pragma once
#include "hkbase/hkBaseTypes.h"
#include "physkit/hkContactPoint.h"

#include <cstdint>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

class btCollisionDispatcher;
class btCollisionObject;
class btPersistentManifold;
class hkpCollisionListener;
class hkpEntity;
class hkpWorld;

// Turns the simulation's contact manifolds into the collision listeners' callbacks, once per step
// before the solver, pair by pair in the order of the bodies' uids. Each point keeps an id in the
// simulation's point record, so it is reported added once and removed once; a rejected point is
// kept from the solver for as long as it lives, and a pair whose every point was rejected in the
// last report is kept from the simulation's sweep of fast bodies as well, which would otherwise
// stop a body on a surface the listeners let it through. Without listeners nothing is tracked.
class hkpContactReporter
{
public:
    explicit hkpContactReporter(hkpWorld* world) : m_world(world) {}

    void addListener(hkpCollisionListener* listener);
    void removeListener(hkpCollisionListener* listener);
    void report(btCollisionDispatcher& dispatcher);
    // The body leaves the world: its points are reported removed.
    void forgetBody(hkpEntity const* body);
    // Whether the listeners rejected every point the two bodies had in the last report.
    bool rejectsPair(btCollisionObject const* a, btCollisionObject const* b) const;

private:
    struct Point
    {
        hkpEntity* a;
        hkpEntity* b;
        bool rejected;
        std::uint32_t seen;
    };
    // A manifold in report order: the pair's uids, then the order the simulation listed it in.
    using Entry = std::tuple<hkUint32, hkUint32, int, btPersistentManifold*>;
    using Pair = std::pair<hkUint32, hkUint32>;

    template <typename Call>
    void tellListeners(Call const& call);
    void reportPair(std::vector<Entry>::const_iterator first, std::vector<Entry>::const_iterator last);
    void reportRemoved(std::vector<std::uintptr_t> ids);

    hkpWorld* m_world;
    std::unordered_map<std::uintptr_t, Point> m_points;
    std::vector<hkpCollisionListener*> m_listeners;
    std::vector<hkpCollisionListener*> m_calling; // the listeners of the call under way, reused
    std::vector<Entry> m_entries;
    std::vector<Pair> m_rejectedPairs; // sorted, by the bodies' uids
    std::vector<hkContactPoint> m_contacts;
    std::uintptr_t m_nextId = 0;
    std::uint32_t m_round = 0;
};
