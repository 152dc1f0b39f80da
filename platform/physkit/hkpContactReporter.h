#pragma once
#include "hkbase/hkBaseTypes.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class btCollisionDispatcher;
class hkpCollisionListener;
class hkpEntity;
class hkpWorld;

// Turns the simulation's contact manifolds into the collision listeners' callbacks, once per step
// before the solver, pair by pair in the order of the bodies' uids. Each point keeps an id in the
// simulation's point record, so it is reported added once and removed once; a rejected point is
// kept from the solver for as long as it lives.
class hkpContactReporter
{
public:
    explicit hkpContactReporter(hkpWorld* world) : m_world(world) {}

    void addListener(hkpCollisionListener* listener);
    void removeListener(hkpCollisionListener* listener);
    void report(btCollisionDispatcher& dispatcher);
    // The body leaves the world: its points are reported removed.
    void forgetBody(hkpEntity const* body);

private:
    using Key = std::pair<hkUint32, hkUint32>;
    struct Point
    {
        std::uintptr_t id;
        bool rejected;
    };
    struct Pair
    {
        hkpEntity* a = nullptr;
        hkpEntity* b = nullptr;
        std::vector<Point> points;
    };

    template <typename Call>
    void tellListeners(Call const& call);
    void reportRemoved(Pair const& pair, std::vector<Point> const& stillThere);

    hkpWorld* m_world;
    std::map<Key, Pair> m_pairs;
    std::vector<hkpCollisionListener*> m_listeners;
    std::uintptr_t m_nextId = 0;
};
