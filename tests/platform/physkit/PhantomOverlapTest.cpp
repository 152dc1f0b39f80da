#include "physkit/hkpAabbPhantom.h"
#include "physkit/hkpGroupFilter.h"
#include "physkit/hkpPhantomOverlapListener.h"
#include "physkit/hkpWorld.h"
#include "physkit/hkpWorldPostSimulationListener.h"
#include "platform/physkit/PhysicsTestSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

bool boxesMeet(hkAabb const& a, hkAabb const& b)
{
    return b.m_min.x <= a.m_max.x && b.m_max.x >= a.m_min.x && b.m_min.y <= a.m_max.y &&
           b.m_max.y >= a.m_min.y && b.m_min.z <= a.m_max.z && b.m_max.z >= a.m_min.z;
}

hkAabb boxAt(float x, float z, float size)
{
    return {{x, 0.0f, z, 0.0f}, {x + size, 1.0f, z + size, 0.0f}};
}

// Moves a herd of box phantoms about while the step runs, as animals' proxies move in their actions.
struct Wander : hkpWorldPostSimulationListener
{
    void postSimulationCallback(hkpWorld*) override
    {
        for (hkpAabbPhantom* phantom : herd)
            phantom->setAabb(boxAt(next() * 12.0f, next() * 12.0f, 0.5f + next() * 2.0f));
    }
    float next()
    {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    }
    std::vector<hkpAabbPhantom*> herd;
    std::uint32_t seed = 7;
};

// Every start comes before its stop, once each, per phantom and partner.
struct PairLog : hkpPhantomOverlapListener
{
    void collidableAddedCallback(hkpCollidableAddedEvent const& event) override
    {
        if (!open.insert({event.m_phantom, event.m_collidable}).second)
            ++faults;
    }
    void collidableRemovedCallback(hkpCollidableRemovedEvent const& event) override
    {
        if (open.erase({event.m_phantom, event.m_collidable}) != 1)
            ++faults;
    }
    std::set<std::pair<hkpPhantom const*, hkpCollidable const*>> open;
    int faults = 0;
};

} // namespace

// A herd whose boxes change every step: after each step every phantom lists exactly the others its
// box meets and the filter allows, those that left included, and its listeners heard each change once.
TEST(PhantomOverlapTest, AWanderingHerdListsExactlyThePhantomsItsBoxesMeet)
{
    auto* world = new hkpWorld(hkpWorldCinfo());
    auto* filter = new hkpGroupFilter;
    filter->disableCollisionsBetween(2, 3);
    world->setCollisionFilter(filter);
    filter->removeReference();
    Wander wander;
    PairLog log;
    for (hkUint32 i = 0; i < 40; ++i)
    {
        auto* phantom = new hkpAabbPhantom(boxAt(0.0f, 0.0f, 1.0f), i % 4);
        phantom->addPhantomOverlapListener(&log);
        world->addPhantom(phantom);
        phantom->removeReference();
        wander.herd.push_back(phantom);
    }
    world->addWorldPostSimulationListener(&wander);
    std::size_t overlaps = 0;
    for (int s = 0; s < 30; ++s)
    {
        world->stepDeltaTime(kStep);
        for (hkpAabbPhantom* phantom : wander.herd)
        {
            std::set<hkpCollidable const*> expected;
            for (hkpAabbPhantom* other : wander.herd)
                if (other != phantom &&
                    filter->isCollisionEnabled(phantom->getCollisionFilterInfo(),
                                               other->getCollisionFilterInfo()) &&
                    boxesMeet(phantom->getAabb(), other->getAabb()))
                    expected.insert(other->getCollidable());
            auto const& listed = phantom->getOverlappingCollidables();
            ASSERT_EQ(std::set<hkpCollidable const*>(listed.begin(), listed.end()), expected) << "step " << s;
            overlaps += expected.size();
        }
    }
    EXPECT_GT(overlaps, 0u);
    EXPECT_EQ(log.faults, 0);
    world->removeWorldPostSimulationListener(&wander);
    world->removeReference();
}

namespace
{

// On its first overlap, takes the world's only hold on one phantom away and adds a fresh one.
struct Meddler : hkpPhantomOverlapListener
{
    void collidableAddedCallback(hkpCollidableAddedEvent const&) override
    {
        if (!victim)
            return;
        world->removePhantom(victim);
        victim = nullptr;
        for (int i = 0; i < 16; ++i)
        {
            auto* newcomer = new hkpAabbPhantom(boxAt(0.0f, 0.0f, 1.0f));
            world->addPhantom(newcomer);
            newcomer->removeReference();
        }
    }
    void collidableRemovedCallback(hkpCollidableRemovedEvent const&) override {}
    hkpWorld* world = nullptr;
    hkpPhantom* victim = nullptr;
};

} // namespace

// Moves phantoms once, while the step runs.
struct MoveInStep : hkpWorldPostSimulationListener
{
    void postSimulationCallback(hkpWorld*) override
    {
        for (auto const& [phantom, to] : moves)
            phantom->setAabb(to);
        moves.clear();
    }
    std::vector<std::pair<hkpAabbPhantom*, hkAabb>> moves;
};

struct NamedLog : hkpPhantomOverlapListener
{
    void collidableAddedCallback(hkpCollidableAddedEvent const& event) override
    {
        lines.push_back(std::string(event.m_phantom->getName()) + " starts " +
                        event.m_collidable->getOwner()->getName());
    }
    void collidableRemovedCallback(hkpCollidableRemovedEvent const& event) override
    {
        lines.push_back(std::string(event.m_phantom->getName()) + " stops " +
                        event.m_collidable->getOwner()->getName());
    }
    std::vector<std::string> lines;
};

// Phantoms refresh in the order they entered the world, and each refresh tells the other phantom of a
// start or an end at once, before its own list follows: the partners of one in the middle hear of it
// in that order, whether they meet it or leave it.
TEST(PhantomOverlapTest, OverlapsStartAndEndMutuallyInWorldOrder)
{
    auto* world = new hkpWorld(hkpWorldCinfo());
    NamedLog log;
    std::vector<hkpAabbPhantom*> herd;
    for (char const* name : {"a", "b", "c"})
    {
        auto* phantom = new hkpAabbPhantom(boxAt(static_cast<float>(10 * herd.size()), 0.0f, 1.0f));
        phantom->setName(name);
        phantom->addPhantomOverlapListener(&log);
        world->addPhantom(phantom);
        phantom->removeReference();
        herd.push_back(phantom);
    }
    MoveInStep move;
    world->addWorldPostSimulationListener(&move);
    move.moves = {{herd[0], boxAt(0.0f, 0.0f, 1.0f)}, {herd[1], boxAt(0.5f, 0.0f, 1.0f)},
                  {herd[2], boxAt(1.2f, 0.0f, 1.0f)}};
    world->stepDeltaTime(kStep);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"b starts a", "a starts b", "c starts b", "b starts c"}));
    log.lines.clear();
    move.moves = {{herd[0], boxAt(20.0f, 0.0f, 1.0f)}, {herd[1], boxAt(40.0f, 0.0f, 1.0f)},
                  {herd[2], boxAt(60.0f, 0.0f, 1.0f)}};
    world->stepDeltaTime(kStep);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"b stops a", "a stops b", "c stops b", "b stops c"}));
    world->removeWorldPostSimulationListener(&move);
    world->removeReference();
}

// A listener that removes and adds phantoms while overlaps are refreshed, after a step or on a move,
// leaves the world's phantoms whole: the one removed is gone, those added overlap as their boxes say.
TEST(PhantomOverlapTest, PhantomsRemovedOrAddedByAListenerDuringARefreshAreSafe)
{
    for (bool inStep : {true, false})
    {
        SCOPED_TRACE(inStep ? "after a step" : "on a move");
        auto* world = new hkpWorld(hkpWorldCinfo());
        std::vector<hkpAabbPhantom*> herd;
        for (int i = 0; i < 4; ++i)
        {
            auto* phantom = new hkpAabbPhantom(boxAt(10.0f * static_cast<float>(i), 0.0f, 1.0f));
            world->addPhantom(phantom);
            phantom->removeReference();
            herd.push_back(phantom);
        }
        Meddler meddler;
        meddler.world = world;
        meddler.victim = herd[3];
        herd[0]->addPhantomOverlapListener(&meddler);
        MoveInStep move;
        world->addWorldPostSimulationListener(&move);
        if (inStep)
            move.moves = {{herd[1], boxAt(0.5f, 0.0f, 1.0f)}};
        else
            herd[1]->setAabb(boxAt(0.5f, 0.0f, 1.0f));
        world->stepDeltaTime(kStep);
        world->stepDeltaTime(kStep);
        EXPECT_EQ(meddler.victim, nullptr);
        EXPECT_EQ(world->getPhantoms().size(), 19u);
        EXPECT_EQ(std::count(world->getPhantoms().begin(), world->getPhantoms().end(), herd[2]), 1);
        // The one it moved onto and the sixteen that came.
        EXPECT_EQ(herd[0]->getOverlappingCollidables().size(), 17u);
        EXPECT_TRUE(herd[2]->getOverlappingCollidables().empty());
        world->removeWorldPostSimulationListener(&move);
        herd[0]->removePhantomOverlapListener(&meddler);
        world->removeReference();
    }
}
