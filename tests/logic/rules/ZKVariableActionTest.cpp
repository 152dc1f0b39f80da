/*
 * Runs the actions that set variables: table setters write into a property map, graph setters, the
 * event sender and the wave write into a fake behavior component reached through an entity. A test
 * gets a description from onTable() or onGraph(), adds values, bounds and flags, lets a factory
 * build the action, executes it and reads the table or mGraph back. Rates and the wave depend on
 * the fixture's clock, so advance() has to come before the execute() that should see the new time.
 */
#include "logic/rules/ActionTestSupport.h"
#include "logic/rules/ZKHavokFloatWaveInterpolatorFactory.h"
#include "logic/rules/ZKSendHavokEventActionFactory.h"
#include "logic/rules/ZKSendHavokEventEntityAdapter.h"
#include "logic/rules/ZKSetDynamicBoolActionFactory.h"
#include "logic/rules/ZKSetDynamicFloatActionFactory.h"
#include "logic/rules/ZKSetDynamicStringActionFactory.h"
#include "logic/rules/ZKSetHavokBoolActionFactory.h"
#include "logic/rules/ZKSetHavokFloatActionFactory.h"
#include "logic/rules/ZKSetHavokIntActionFactory.h"

#include "logic/AllocationCounter.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "property/value/ZKPropertyConstant.h"

#include <memory>
#include <optional>

namespace
{
ZKPropertyKey const kMood{ZKStringToken("Mood")};
ZKPropertyKey const kStep{ZKStringToken("Step")};
ZKPropertyKey const kTop{ZKStringToken("Top")};

class ZKVariableActionTest : public ActionTest
{
protected:
    // The target is kMood unless a test overwrites kVarToSetToken afterwards.
    ZKURefCountedPtr<IZKPropertyMap> onTable() const
    {
        ZKURefCountedPtr<IZKPropertyMap> description = newMap();
        ZKVariableTableRef::write(*description, mTable.get());
        description->setProperty(kVarToSetToken, kMood, kAllocBucketGeneral);
        return description;
    }
    // A description for the graph of a live animal with the graph variable "Speed".
    ZKURefCountedPtr<IZKPropertyMap> onGraph()
    {
        // Each call spawns another animal under a new guid, but all of them share mGraph, so
        // values set through one description are seen by the next.
        IZKEntity& animal = spawn(mNextGuid++, "Panda");
        animal.setProperty(kBehaviorComponentToken, ZKURefCountedPtr<IZKBehaviorComponent>(mGraph),
                           kAllocBucketGeneral);
        // Starting from the table description lets graph setters take values by name from mTable,
        // as the rate test does with kStep.
        ZKURefCountedPtr<IZKPropertyMap> description = onTable();
        ZKComparisonDescription::writeEntity(*description, ZKEntityHandle(&animal, &mManager));
        description->setProperty(kVariableToSetToken, ZKStringToken("Speed"), kAllocBucketGeneral);
        return description;
    }
    // Builds a new action on every call, so changes made to the description between two calls take
    // effect. With times above 1 the same action is executed again. A failed ASSERT_NE leaves only
    // this helper, not the test that called it.
    static void run(IZKActionFactory&& factory, ZKURefCountedPtr<IZKPropertyMap> const& description,
                    int times = 1)
    {
        std::unique_ptr<IZKAction> const action(factory.create(description));
        ASSERT_NE(action, nullptr);
        for (int i = 0; i < times; ++i)
        {
            action->execute();
        }
    }
    // Tells a variable without a float value apart from one that holds 0.
    std::optional<float> mood() const
    {
        float const* const value = mTable->getPropertyPointerConst<float>(kMood);
        return value != nullptr ? std::optional<float>(*value) : std::nullopt;
    }

    ZKURefCountedPtr<IZKPropertyMap> mTable = newMap();
    ZKURefCountedPtr<FakeBehaviorComponent> mGraph{new FakeBehaviorComponent};
    // Starts away from the guids 5 and 77, which one test uses directly.
    unsigned int mNextGuid = 20;
};

TEST_F(ZKVariableActionTest, TableSettersStoreTheirValue)
{
    ZKURefCountedPtr<IZKPropertyMap> const flag = onTable();
    flag->setProperty(kVarValueBoolToken, true, kAllocBucketGeneral);
    run(ZKSetDynamicBoolActionFactory(), flag);
    EXPECT_TRUE(mTable->getBool(kMood));
    // The next setter stores a token under the key that holds a bool until here.
    mTable->removeProperty(kMood);
    ZKURefCountedPtr<IZKPropertyMap> const text = onTable();
    text->setProperty(kVarValueStringToken, ZKStringToken("Happy"), kAllocBucketGeneral);
    run(ZKSetDynamicStringActionFactory(), text);
    EXPECT_EQ(mTable->getStringToken(kMood), ZKStringToken("Happy"));

    for (IZKActionFactory* factory : std::initializer_list<IZKActionFactory*>{
             new ZKSetDynamicBoolActionFactory, new ZKSetDynamicStringActionFactory,
             new ZKSetDynamicFloatActionFactory(mTime)})
    {
        // EXPECT_EQ carries on after a failure, so the delete below is still reached; an ASSERT
        // here would leak the remaining factories.
        EXPECT_EQ(factory->create(newMap()), nullptr) << "no table, no setter";
        delete factory;
    }
}

TEST_F(ZKVariableActionTest, TheFloatSetterAddsAndClampsOnlyWhenAsked)
{
    // current is what the variable holds beforehand, and nullopt means it does not exist. The
    // value written into the description follows from add: 2 when adding, 9 otherwise.
    struct Case
    {
        char const* what;
        std::optional<float> current;
        bool add;
        bool perSecond;
        bool bounds;
        float expected;
    };
    // Plain setting ignores the bounds, so 9 stays 9 although the upper bound is 6. Adding gives 5
    // + 2 = 7, which is cut to 6. Leaving the bounds out does not turn clamping off: the add and
    // per-second rows without them end at -1. Adding to a missing variable counts from 0 and
    // creates it with 2.
    Case const cases[] = {
        {"set, unclamped, created", std::nullopt, false, false, true, 9.0f},
        {"add within bounds 0 and 6", 5.0f, true, false, true, 6.0f},
        {"add without bounds", 5.0f, true, false, false, -1.0f},
        {"per second without bounds", 5.0f, false, true, false, -1.0f},
        {"add to a missing variable", std::nullopt, true, false, true, 2.0f},
    };
    for (Case const& c : cases)
    {
        // Takes away the result of the previous case. kTop may stay in the table, as it matters
        // only to a description that names it.
        mTable->removeProperty(kMood);
        if (c.current)
        {
            mTable->setProperty(kMood, *c.current, kAllocBucketGeneral);
        }
        ZKURefCountedPtr<IZKPropertyMap> const description = onTable();
        description->setProperty(kVarValueFloatToken, c.add ? 2.0f : 9.0f, kAllocBucketGeneral);
        description->setProperty(kAddValueToCurrentToken, c.add, kAllocBucketGeneral);
        description->setProperty(kApplyValuePerSecondToken, c.perSecond, kAllocBucketGeneral);
        if (c.bounds)
        {
            // The lower bound is given as a constant and the upper one by name through the table,
            // so both ways are exercised.
            description->setProperty(kMinVarValueFloatToken, 0.0f, kAllocBucketGeneral);
            mTable->setProperty(kTop, 6.0f, kAllocBucketGeneral);
            description->setProperty(kMaxVarValueToken, kTop, kAllocBucketGeneral);
        }
        run(ZKSetDynamicFloatActionFactory(mTime), description);
        // An empty optional equals no float, so a variable that was not created fails the check
        // too.
        EXPECT_EQ(mood(), c.expected) << c.what;
    }
}

TEST_F(ZKVariableActionTest, PerSecondAddsTheRateTimesTheFrame)
{
    mTable->setProperty(kMood, 0.0f, kAllocBucketGeneral);
    mTable->setProperty(kStep, 10.0f, kAllocBucketGeneral);
    mTable->setProperty(kTop, 100.0f, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const description = onTable();
    // The rate comes from the table by name. At 10 per second a frame of 33 milliseconds adds
    // 0.33.
    description->setProperty(kVarValueToken, kStep, kAllocBucketGeneral);
    description->setProperty(kApplyValuePerSecondToken, true, kAllocBucketGeneral);
    description->setProperty(kMinVarValueFloatToken, 0.0f, kAllocBucketGeneral);
    description->setProperty(kMaxVarValueToken, kTop, kAllocBucketGeneral);
    advance(33);
    // The clock moved once, yet the action runs twice. Each run adds the current frame's share,
    // which makes 0.66.
    run(ZKSetDynamicFloatActionFactory(mTime), description, 2);
    EXPECT_NEAR(*mood(), 0.66f, 1e-5f);
    // Another 0.33 would give 0.99, but the result is 5. The table's entry therefore acts as the
    // lower bound as well, ahead of the constant 0 in the description.
    mTable->setProperty(ZKPropertyConstant::kZeroPropertyKey, 5.0f, kAllocBucketGeneral);
    description->removeProperty(kMaxVarValueToken);
    run(ZKSetDynamicFloatActionFactory(mTime), description);
    EXPECT_EQ(*mood(), 5.0f) << "unnamed bounds are the table's \"zero\" when it has one";
}

TEST_F(ZKVariableActionTest, GraphSettersSetTheVariablesOfTheEntitysGraph)
{
    ZKURefCountedPtr<IZKPropertyMap> const flag = onGraph();
    flag->setProperty(kVarValueBoolToken, true, kAllocBucketGeneral);
    run(ZKSetHavokBoolActionFactory(), flag);
    EXPECT_TRUE(mGraph->bools["Speed"]);

    ZKURefCountedPtr<IZKPropertyMap> const add = onGraph();
    add->setProperty(kVarValueIntToken, 3, kAllocBucketGeneral);
    add->setProperty(kAddValueToCurrentToken, true, kAllocBucketGeneral);
    run(ZKSetHavokIntActionFactory(), add);
    // Adding needs a current value to start from, so the setter writes nothing at all and does not
    // create the variable, unlike the table setter.
    EXPECT_TRUE(mGraph->ints.empty()) << "an unreadable variable is not added to";
    mGraph->ints["Speed"] = 4;
    run(ZKSetHavokIntActionFactory(), add);
    EXPECT_EQ(mGraph->ints["Speed"], 7);
    // The same description now sets instead of adding, so the result is 3 and not 7 + 3.
    add->setProperty(kAddValueToCurrentToken, false, kAllocBucketGeneral);
    run(ZKSetHavokIntActionFactory(), add);
    EXPECT_EQ(mGraph->ints["Speed"], 3);

    ZKURefCountedPtr<IZKPropertyMap> const rate = onGraph();
    mTable->setProperty(kStep, 10.0f, kAllocBucketGeneral);
    rate->setProperty(kVarValueToken, kStep, kAllocBucketGeneral);
    rate->setProperty(kApplyValuePerSecondToken, true, kAllocBucketGeneral);
    rate->setProperty(kMinVarValueFloatToken, 0.0f, kAllocBucketGeneral);
    rate->setProperty(kMaxVarValueFloatToken, 1.0f, kAllocBucketGeneral);
    mGraph->floats["Speed"] = 0.5f;
    // With 10 per second and a frame of 33 milliseconds the first run gives 0.5 + 0.33 = 0.83. The
    // second one, in the same frame, would reach 1.16 and is cut to the upper bound 1.
    advance(33);
    run(ZKSetHavokFloatActionFactory(mTime), rate);
    EXPECT_NEAR(mGraph->floats["Speed"], 0.83f, 1e-5f);
    run(ZKSetHavokFloatActionFactory(mTime), rate);
    EXPECT_EQ(mGraph->floats["Speed"], 1.0f) << "clamped";
    // Without the rate the value 10 is stored directly, and the bounds 0 and 1 no longer apply.
    rate->setProperty(kApplyValuePerSecondToken, false, kAllocBucketGeneral);
    run(ZKSetHavokFloatActionFactory(mTime), rate);
    EXPECT_EQ(mGraph->floats["Speed"], 10.0f) << "set as read";

    ZKURefCountedPtr<IZKPropertyMap> const event = onGraph();
    event->setProperty(kEventToSendToken, ZKStringToken("Jump"), kAllocBucketGeneral);
    run(ZKSendHavokEventActionFactory(), event);
    // Takes the entity back out of the description and sends to it directly. It has the same
    // graph, so both events land in one list in the order they were sent.
    ZKSendHavokEventEntityAdapter(*ZKComparisonDescription::readLiveEntity(*event))
        .sendEvent(ZKStringToken("Sit"));
    EXPECT_EQ(mGraph->events, (std::vector<std::string>{"Jump", "Sit"}));
}

TEST_F(ZKVariableActionTest, GraphActionsWithoutALiveGraphDoNothing)
{
    // This entity is alive but has no behavior component. run() still requires every factory to
    // return an action, so a missing graph must show only as an execute() without effect.
    IZKEntity& plain = spawn(5, "Rock");
    ZKSendHavokEventEntityAdapter(plain).sendEvent(ZKStringToken("Sit"));
    ZKURefCountedPtr<IZKPropertyMap> const description = onTable();
    ZKComparisonDescription::writeEntity(*description, ZKEntityHandle(&plain, &mManager));
    run(ZKSetHavokBoolActionFactory(), description);
    run(ZKSetHavokIntActionFactory(), description);
    run(ZKSetHavokFloatActionFactory(mTime), description);
    run(ZKSendHavokEventActionFactory(), description);
    run(ZKHavokFloatWaveInterpolatorFactory(mTime), description);
    // Nothing was spawned under guid 77, so this handle leads to no live entity, the second way to
    // have no graph.
    ZKComparisonDescription::writeEntity(*description, ZKEntityHandle(77, &mManager));
    run(ZKSendHavokEventActionFactory(), description);
    EXPECT_TRUE(mGraph->events.empty());
    EXPECT_TRUE(mGraph->floats.empty());
}

// The expected values follow offset + amplitude * sin(frequency * seconds). At 0 s that is 1, at
// 0.5 s it is 1 + 2 * sin(1.57) = 3, and at 1 s the sine is back near 0, which gives 1.
TEST_F(ZKVariableActionTest, TheWaveFollowsTheSineOfTheTimeSinceItWasBuilt)
{
    ZKPropertyKey const amplitude{ZKStringToken("A")};
    ZKPropertyKey const frequency{ZKStringToken("F")};
    ZKPropertyKey const offset{ZKStringToken("O")};
    mTable->setProperty(amplitude, 2.0f, kAllocBucketGeneral);
    mTable->setProperty(frequency, 3.14159f, kAllocBucketGeneral);
    mTable->setProperty(offset, 1.0f, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const description = onGraph();
    // The wave takes its graph variable from this key, not from the one onGraph() filled with
    // "Speed".
    description->setProperty(kVariableNameToken, ZKStringToken("Sway"), kAllocBucketGeneral);
    description->setProperty(kAmplitudeToken, amplitude, kAllocBucketGeneral);
    description->setProperty(kFrequencyToken, frequency, kAllocBucketGeneral);
    description->setProperty(kOffsetToken, offset, kAllocBucketGeneral);
    // Keeps one action for the whole test in place of calling run(), since a new action would
    // start its time again from 0.
    std::unique_ptr<IZKAction> const wave(ZKHavokFloatWaveInterpolatorFactory(mTime).create(description));
    wave->execute();
    EXPECT_FLOAT_EQ(mGraph->floats["Sway"], 1.0f);
    for (float const expected : {3.0f, 1.0f})
    {
        // Five steps of 100 milliseconds move the wave on by half a second for each expected
        // value.
        for (int frame = 0; frame < 5; ++frame)
        {
            advance(100);
            wave->execute();
        }
        EXPECT_NEAR(mGraph->floats["Sway"], expected, 1e-3f);
    }
}
} // namespace

namespace
{
TEST_F(ZKVariableActionTest, ExecutingSettersAllocatesNothingOnceTheVariableExists)
{
    mTable->setProperty(kMood, 1.0f, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const description = onTable();
    description->setProperty(kAddValueToCurrentToken, true, kAllocBucketGeneral);
    description->setProperty(kMaxVarValueFloatToken, 100.0f, kAllocBucketGeneral);
    std::unique_ptr<IZKAction> const add(ZKSetDynamicFloatActionFactory(mTime).create(description));
    ZKURefCountedPtr<IZKPropertyMap> const flag = onTable();
    // Points the bool setter away from kMood, which holds the float that the other action adds to.
    flag->setProperty(kVarToSetToken, kStep, kAllocBucketGeneral);
    std::unique_ptr<IZKAction> const set(ZKSetDynamicBoolActionFactory().create(flag));
    // Runs both once before counting, because the first execution still has to create the kStep
    // variable.
    add->execute();
    set->execute();
    // Counting starts here, after the setup and the first run, which are free to allocate.
    AllocationCounter counter;
    for (int i = 0; i < 10; ++i)
    {
        add->execute();
        set->execute();
    }
    EXPECT_EQ(counter.allocations(), 0u);
}
} // namespace
