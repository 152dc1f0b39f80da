/*
 * Builds proximity and periodic controllers over hand-placed entities and checks what they find,
 * how often they act and what is reported when a description has nothing to run. A test places
 * entities along the x axis, fills a property map, has a factory make the controller and lets
 * run() move the clock and update it frame by frame. Results are read from the fakes: Actions
 * hands out actions that share one run counter, Candidates is the list searched for a nearby
 * entity, and mErrors collects the refusals.
 */
#include "entity/IZKEntityTypeCache.h"
#include "entity/controller/ControllerTestSupport.h"
#include "entity/controller/ZKEntityProximityController.h"
#include "entity/controller/ZKPeriodicActionControllerFactory.h"
#include "entity/controller/ZKProximityActionControllerFactory.h"
#include "entity/controller/ZKProximityPropertyMapOperatorController.h"
#include "entity/controller/ZKProximityPropertyMapOperatorControllerFactory.h"
#include "logic/AllocationCounter.h"
#include "logic/rules/IZKAction.h"
#include "logic/rules/IZKActionFactoryManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
// Counts into an integer it does not own. The counter belongs to the Actions object that made the
// action, so that object has to outlive a controller still holding one.
class CountingAction final : public IZKAction
{
public:
    explicit CountingAction(int& runs) : mRuns(runs) {}
    void execute() override { ++mRuns; }

private:
    int& mRuns;
};

// Makes counting actions and keeps the descriptions it was given.
class Actions final : public IZKActionFactoryManager
{
public:
    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override
    {
        // Kept by counted pointer, so a test can read what the factory put in the map and, from
        // the length of the list, how many actions were made.
        descriptions.push_back(description);
        return new CountingAction(runs);
    }
    void addFactory(ZKActionFactoryTypes::eFactoryTypes, IZKActionFactory*) override {}

    int runs = 0;
    std::vector<ZKURefCountedConstPtr<IZKPropertyMap>> descriptions;
};
// The candidates in the order they were added.
class Candidates final : public IZKEntityTypeCache
{
public:
    void processMessage(ZKUMessage const&) override {}
    // Neither form checks the index, so a caller has to stay below size().
    ZKEntityHandle operator[](unsigned long index) override { return handles[index]; }
    ZKEntityHandle operator[](unsigned long index) const override { return handles[index]; }
    unsigned long size() const override { return handles.size(); }
    bool isEmpty() const override { return handles.empty(); }
    void addToCache(ZKEntityHandle const& handle) { handles.push_back(handle); }

    std::vector<ZKEntityHandle> handles;
};
} // namespace

class ZKProximityControllerTest : public ControllerTest
{
protected:
    // An entity in the world at (x, 0, 0).
    IZKEntity& place(unsigned int guid, float x)
    {
        IZKEntity& entity = spawn(guid);
        entity.setWorldTranslation({x, 0.0f, 0.0f});
        return entity;
    }
    // One at (x, 0, 0) among the candidates.
    IZKEntity& candidate(unsigned int guid, float x)
    {
        IZKEntity& entity = place(guid, x);
        // The fixture's list serves a whole test. Tests that loop over cases build their own
        // Candidates, so that entities of earlier cases stay out of the search.
        mCandidates.addToCache(handle(entity));
        return entity;
    }
    ZKURefCountedPtr<IZKPropertyMap> withAction()
    {
        ZKURefCountedPtr<IZKPropertyMap> description = newMap();
        // The inner map is empty: its presence under the key is enough for a controller to be
        // made, and a description without the key is the refusal case tested last.
        description->setProperty(kActionDescriptionToken, newMap(), kAllocBucketGeneral);
        return description;
    }
    // Updates once a frame of ms milliseconds, frames times.
    void run(IZKController& controller, int frames, unsigned int ms = 100)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            // Time moves first, so the first update already sees ms milliseconds gone by.
            advance(ms);
            controller.update();
        }
    }

    Candidates mCandidates;
    Actions mActions;
};

TEST_F(ZKProximityControllerTest, FindsTheNearestStrictlyInsideTheBandAndTheEarlierOfEqualOnes)
{
    struct Case
    {
        char const* what;
        std::vector<float> positions;
        float maxDistance;
        float minDistance;
        int expected; // index into positions; -1 for none
    };
    // Both bounds are exclusive. In the third case 0.5 and 2.0 drop out for that reason, and of
    // 1.5, 1.0 and 1.75 the 1.0 at index 3 wins. In the last case the smallest positive normal
    // float as inner radius shuts out distance 0 and leaves 0.8.
    Case const cases[] = {
        {"exactly at the outer radius", {2.0f}, 2.0f, 0.5f, -1},
        {"exactly at the inner radius", {0.5f}, 2.0f, 0.5f, -1},
        {"the nearest inside", {0.5f, 2.0f, 1.5f, 1.0f, 1.75f}, 2.0f, 0.5f, 3},
        {"equal distances", {-1.0f, 1.0f}, 2.0f, 0.5f, 0},
        {"the centre itself and one on it", {0.0f, 0.0f, 0.8f}, 1.0f, std::numeric_limits<float>::min(), 2},
    };
    // Counts on through the cases, because their entities stay in the world and the GUIDs have to
    // differ.
    unsigned int guid = 10;
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        Candidates candidates;
        IZKEntity& centre = place(guid++, 0.0f);
        // The centre is itself a candidate, at distance 0 and ahead of the others, so a search
        // that let it through would return it.
        candidates.addToCache(handle(centre));
        // GUID of the entity at positions[0]; the others follow in steps of one. The third case
        // has its centre at 14, so first is 15 and the expected index 3 means GUID 18.
        unsigned int const first = guid;
        for (float x : c.positions)
        {
            candidates.addToCache(handle(place(guid++, x)));
        }
        ZKEntityHandle self = handle(centre);
        ZKEntityProximityController proximity(mBus, 1, self, candidates, c.maxDistance, c.minDistance);
        proximity.update();
        // GUID 0 stands for no entity, so the numbering above must not start at 0.
        EXPECT_EQ(proximity.getClosestEntity().getGUID(), c.expected < 0 ? 0u : first + c.expected);
        EXPECT_EQ(proximity.hasClosestEntity(), c.expected >= 0);
    }
}

TEST_F(ZKProximityControllerTest, TheActionRunsAtMostOncePerTimeOutWhileItsConditionHolds)
{
    struct Case
    {
        char const* what;
        // In seconds, while the frames are in milliseconds. At 1.0 the action is not yet due on
        // frame 10, when exactly 1000 ms have passed, but on frame 11. The next is frame 22, and a
        // third on frame 33 would lie beyond the 30 that are run.
        float timeout;
        // Chooses the condition: true runs the action while someone is in the radius, false while
        // nobody is.
        bool insideRadiusCheck;
        bool someoneInside;
        int expectedRuns;
    };
    // 30 frames of 100 ms: a time-out of 1 s passes at 1.1 s and 2.2 s.
    Case const cases[] = {
        {"none inside, run when none is", 1.0f, false, false, 2},
        {"one inside, run when one is", 1.0f, true, true, 2},
        {"one inside, run when none is", 1.0f, false, true, 0},
        {"no time-out", 0.0f, true, true, 30},
        {"a negative time-out counts as none", -2.0f, true, true, 30},
        {"no time-out, none inside", 0.0f, true, false, 0},
    };
    unsigned int guid = 100;
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        Candidates candidates;
        IZKEntity& self = place(guid++, 0.0f);
        if (c.someoneInside)
        {
            // The description names no distance, so 0.5 has to lie inside the factory's default
            // radius.
            candidates.addToCache(handle(place(guid++, 0.5f)));
        }
        ZKURefCountedPtr<IZKPropertyMap> const description = withAction();
        description->setProperty(kTimeoutToken, c.timeout, kAllocBucketGeneral);
        description->setProperty(kInsideRadiusCheckToken, c.insideRadiusCheck, kAllocBucketGeneral);
        // Made per case and declared before the controller, so that the counter starts at 0 and
        // outlives the action that refers to it.
        Actions actions;
        ZKProximityActionControllerFactory factory(mGUIDs, actions, candidates, mTime, mErrors);
        auto const controller = make(factory, self, description);
        ASSERT_NE(controller, nullptr);
        run(*controller, 30);
        EXPECT_EQ(actions.runs, c.expectedRuns);
        // One description after up to 30 runs: the action is made once and executed again and
        // again.
        ASSERT_EQ(actions.descriptions.size(), 1u);
        EXPECT_EQ(actions.descriptions[0]
                      ->getEntityHandle(kTransientEntityHandleToken, ZKEntityHandle::Null)
                      .getGUID(),
                  self.getId())
            << "the action is made for the controller's entity";
    }
}

// Seconds times 1000, rounded: 0.4 ms gives 0 and 0.6 ms gives 1. The limits matter because
// converting NaN or a float that does not fit to unsigned is undefined in C++. 1e10 s would be
// 1e13 ms, far above the 32-bit maximum of about 4.29e9, and is held at that maximum.
TEST_F(ZKProximityControllerTest, TimeOutsRoundToTheNearestMillisecondAndStayInRange)
{
    struct Case
    {
        float seconds;
        unsigned int ms;
    };
    Case const cases[] = {{0.0f, 0u},
                          {0.0004f, 0u},
                          {0.0006f, 1u},
                          {2.5f, 2500u},
                          {-1.0f, 0u},
                          {std::numeric_limits<float>::quiet_NaN(), 0u},
                          {1e10f, std::numeric_limits<unsigned int>::max()}};
    for (Case const& c : cases)
    {
        EXPECT_EQ(ZKProximityActionControllerFactory::toMilliseconds(c.seconds), c.ms) << c.seconds;
    }
}

TEST_F(ZKProximityControllerTest, TheOperatorControllerAppliesOnlyWhileOneIsInsideAndNamesIt)
{
    IZKEntity& self = place(1, 0.0f);
    IZKEntity& visitor = candidate(2, 3.0f);
    // Kept as a raw pointer to read its counters; the description, which lives to the end of the
    // test, holds a shared reference.
    RecordingOperator* const op = new RecordingOperator;
    ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
    description->setProperty(kOperatorToken, share(op), kAllocBucketGeneral);
    description->setProperty(kMaxDistanceToken, 2.0f, kAllocBucketGeneral);
    ZKProximityPropertyMapOperatorControllerFactory factory(mGUIDs, mCandidates, mErrors);
    auto const controller = make(factory, self, description);
    ASSERT_NE(controller, nullptr);
    // The cast is unchecked and rests on this factory making just this type. The map is the one
    // the operator is handed, as the address check below shows.
    auto const& operated =
        static_cast<ZKProximityPropertyMapOperatorController&>(*controller).getOperatorMap();

    run(*controller, 3);
    EXPECT_EQ(op->calls, 0);
    // Asks for the property itself: reading it with a default of 0 could not tell an absent name
    // from a stored 0.
    EXPECT_TRUE(operated.getPropertyPointerConst<unsigned int>(kClosestEntityGUIDToken) == nullptr);

    visitor.setWorldTranslation({1.0f, 0.0f, 0.0f});
    run(*controller, 3);
    EXPECT_EQ(op->calls, 3) << "every frame while inside";
    EXPECT_EQ(op->last, &operated);
    EXPECT_EQ(operated.getUnsignedInt(kClosestEntityGUIDToken, 0u), 2u);
    EXPECT_EQ(operated.getEntityHandle(kOtherEntityToken, ZKEntityHandle::Null).getGUID(), 2u);
    EXPECT_EQ(operated.getEntityHandle(kOurEntityToken, ZKEntityHandle::Null).getGUID(), 1u);

    // Counting starts after three frames inside, when the properties for the names already exist;
    // the frame that first adds them may allocate.
    AllocationCounter allocations;
    run(*controller, 3);
    EXPECT_EQ(allocations.allocations(), 0u) << "the names are replaced in place";

    visitor.setWorldTranslation({5.0f, 0.0f, 0.0f});
    run(*controller, 3);
    // Still 3 + 3: the frames at distance 5 add nothing.
    EXPECT_EQ(op->calls, 6);
}

TEST_F(ZKProximityControllerTest, ThePeriodicActionRunsEachTimeItsTimedUpdateIsDue)
{
    IZKEntity& self = place(1, 0.0f);
    ZKPeriodicActionControllerFactory factory(mTime, mGUIDs, mActions, mErrors);
    ZKURefCountedPtr<IZKPropertyMap> const constant = withAction();
    constant->setProperty(kTimeInMsToken, 500u, kAllocBucketGeneral);
    auto const periodic = make(factory, self, constant);
    ASSERT_NE(periodic, nullptr);
    // Due once more than 500 ms have passed: at 600, 1200 and 1800 ms.
    run(*periodic, 20);
    EXPECT_EQ(mActions.runs, 3);
    EXPECT_EQ(mActions.descriptions[0]
                  ->getEntityHandle(kTransientEntityHandleToken, ZKEntityHandle::Null)
                  .getGUID(),
              1u);

    ZKURefCountedPtr<IZKPropertyMap> const random = withAction();
    random->setProperty(kUseRandomToken, true, kAllocBucketGeneral);
    // Equal bounds take the chance out of the random time and leave 0.3, given in seconds where
    // the constant time above is in milliseconds.
    random->setProperty(kMinimumBlockingTimeToken, 0.3f, kAllocBucketGeneral);
    random->setProperty(kMaximumBlockingTimeToken, 0.3f, kAllocBucketGeneral);
    auto const randomPeriodic = make(factory, self, random);
    ASSERT_NE(randomPeriodic, nullptr);
    // mActions also served the constant controller, which left 3 runs in it and is not updated
    // again.
    mActions.runs = 0;
    AllocationCounter allocations;
    run(*randomPeriodic, 20);
    // 2000 ms hold 6 runs if a wait of 300 ms ends on the third frame and 5 if it ends on the
    // fourth, so the bounds allow for either.
    EXPECT_GE(mActions.runs, 5);
    EXPECT_LE(mActions.runs, 7);
    EXPECT_EQ(allocations.allocations(), 0u);
}

TEST_F(ZKProximityControllerTest, DescriptionsWithNothingToRunMakeNoControllerAndSayWhy)
{
    IZKEntity& self = place(1, 0.0f);
    ZKProximityActionControllerFactory proximity(mGUIDs, mActions, mCandidates, mTime, mErrors);
    ZKPeriodicActionControllerFactory periodic(mTime, mGUIDs, mActions, mErrors);
    ZKProximityPropertyMapOperatorControllerFactory operators(mGUIDs, mCandidates, mErrors);
    // The order of this list fixes the order of the reports compared below.
    for (IZKControllerFactory* factory :
         std::initializer_list<IZKControllerFactory*>{&proximity, &periodic, &operators})
    {
        EXPECT_EQ(make(*factory, self, newMap()), nullptr);
    }
    ASSERT_EQ(mErrors.reports.size(), 3u);
    EXPECT_EQ(mErrors.reports[0], "A proximity action controller without \"ActionDescription\" is not made.");
    EXPECT_EQ(mErrors.reports[1], "A periodic action controller without \"ActionDescription\" is not made.");
    EXPECT_EQ(mErrors.reports[2], "A proximity operator controller without \"Operator\" is not made.");
}
