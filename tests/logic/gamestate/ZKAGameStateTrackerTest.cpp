/*
 * Checks the life of a game state tracker: writing variables and notifying observers, loading and
 * saving, and being replaced or removed together with its operators. Most tests install a tracker
 * for a data source, change it directly or through a message on the bus, and compare its
 * variables. The tests of notification call mChanges.update() after the writes and then read the
 * observers' counts.
 */
#include "logic/gamestate/GameStateTestSupport.h"
#include "logic/gamestate/ZKAAnnotateIDGameStateTracker.h"

#include "core/message/ZKUIntMessage.h"

class ZKAGameStateTrackerTest : public GameStateTest
{
protected:
    // An operator adding the message's int to "Counter".
    Description countingOperator()
    {
        // Adding instead of setting makes a message that is handled twice visible: send(5) on a
        // new tracker would then leave 10 instead of 5.
        return op(kGameStateOperatorTypeIntMessage, "TestIntMessage",
                  component(kOperatorComponentTypeAddToValueInt)
                      .key("PropertyKey", "Counter")
                      .key("IncrementKey", "IntValue"));
    }
    void send(int value) { mBus.dispatchMessage(ZKUIntMessage(typeId("TestIntMessage"), value)); }
    static int counter(IZKGameStateTracker const& tracker)
    {
        // The default of -1 tells an absent Counter from one that holds 0.
        return tracker.getVariable<int>(k("Counter"), -1);
    }
};

TEST_F(ZKAGameStateTrackerTest, EveryWriteIsRecordedAlsoWhenTheValueStaysTheSame)
{
    IZKGameStateTracker& tracker = install(kDataSourceTypeGlobal);
    tracker.setVariable<int>(k("Counter"), 4);
    // Flushes the first write before the observer is registered, so the single update counted
    // below belongs to the second write.
    mChanges.update();
    CountingObserver& observer = watch(kDataSourceTypeGlobal, "Counter");

    // A separate map supplies a ready property value equal to the stored 4, which exercises the
    // untyped setVariable overload.
    ZKURefCountedPtr<IZKPropertyMap> const same = newMap();
    same->setProperty(k("Counter"), 4, kAllocBucketGeneral);
    tracker.setVariable(k("Counter"), (*same)[k("Counter")]);
    mChanges.update();
    EXPECT_EQ(observer.updates, 1);
    EXPECT_EQ(counter(tracker), 4);
}

TEST_F(ZKAGameStateTrackerTest, TypedWritesOverwriteThePresentValueInPlace)
{
    IZKGameStateTracker& tracker = install(kDataSourceTypeGlobal);
    tracker.setVariable<float>(k("Counter"), 2.5f);
    // The address is taken while the slot holds a float. The int write must reuse that slot
    // although the type changes.
    ZKPropertyValue const* const stored = &(*tracker.getGameStateVariables())[k("Counter")];
    tracker.setVariable<int>(k("Counter"), 7);
    EXPECT_EQ(&(*tracker.getGameStateVariables())[k("Counter")], stored)
        << "references into the map stay valid";
    EXPECT_EQ(counter(tracker), 7);
    EXPECT_EQ(tracker.getVariable<int>(k("Absent"), 12), 12);
}

TEST_F(ZKAGameStateTrackerTest, LoadsSavedVariablesFromVersion3On)
{
    ZKURefCountedPtr<IZKPropertyMap> const saved = newMap();
    ZKURefCountedPtr<IZKPropertyMap> const variables = newMap();
    variables->setProperty(k("Counter"), 9, kAllocBucketGeneral);
    saved->setProperty(k("GameStateTrackingData"), variables, kAllocBucketGeneral);

    IZKGameStateTracker& tracker = install(kDataSourceTypeGlobal);
    // Score is there to be lost: loading version 2 must empty the variables, not just skip the
    // saved ones.
    tracker.setVariable<int>(k("Score"), 1);
    tracker.loadFromPropertyMap(*saved, 2);
    EXPECT_TRUE(tracker.getGameStateVariables()->empty()) << "older saves hold no variables";
    tracker.loadFromPropertyMap(*saved, 3);
    EXPECT_EQ(counter(tracker), 9);
    // Since the tracker holds its own map after loading, later writes to it leave the save data as
    // it was.
    EXPECT_NE(tracker.getGameStateVariables().get(), variables.get()) << "a copy, not the saved map";
}

TEST_F(ZKAGameStateTrackerTest, TheSavedMapIsTheLiveVariables)
{
    IZKGameStateTracker& tracker = install(kDataSourceTypeGlobal);
    ZKURefCountedPtr<IZKPropertyMap> const save = newMap();
    tracker.saveToPropertyMap(*save);
    // Written after the save on purpose. A snapshot would lack Counter and give 0, while the
    // shared map gives 3, so a caller who needs a fixed state has to copy or write out the save
    // before the next change.
    tracker.setVariable<int>(k("Counter"), 3);
    ZKURefCountedPtr<IZKPropertyMap> const saved = save->getPropertyMap(k("GameStateTrackingData"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->getInt(k("Counter"), 0), 3);
}

TEST_F(ZKAGameStateTrackerTest, InsertingATrackerDestroysThePreviousOneWithItsOperators)
{
    IZKGameStateTracker& first = install(kDataSourceTypeSetting, operators({countingOperator()}));
    send(2);
    EXPECT_EQ(counter(first), 2);

    // The install for the same source destroys the first tracker, so the reference "first" dangles
    // from here on and must not be read.
    IZKGameStateTracker& second = install(kDataSourceTypeSetting, operators({countingOperator()}));
    EXPECT_EQ(mTrackers.size(), 1u);
    send(5);
    // 5 and not 7: the new tracker does not take over the variables of the one it replaces.
    EXPECT_EQ(counter(second), 5) << "only the new tracker's operator ran (ASan: the old one is gone)";
    mTrackers.removeTracker(kDataSourceTypeSetting);
    EXPECT_EQ(mTrackers.getData(kDataSourceTypeSetting), nullptr);
    // No operator is left to receive this message. There is nothing to compare; the dispatch only
    // has to get by without touching the destroyed tracker.
    send(1);
}

TEST_F(ZKAGameStateTrackerTest, OperatorsOfTwoTrackersBothRunForOneMessage)
{
    // Each operator writes to the tracker it was installed with, so one message gives two separate
    // Counters, and the first listener does not use the message up.
    IZKGameStateTracker& global = install(kDataSourceTypeGlobal, operators({countingOperator()}));
    IZKGameStateTracker& challenge = install(kDataSourceTypeChallenge, operators({countingOperator()}));
    send(4);
    EXPECT_EQ(counter(global), 4);
    EXPECT_EQ(counter(challenge), 4);
}

TEST_F(ZKAGameStateTrackerTest, DescriptionsThatBuildNothingAreLeftOut)
{
    // Of the three descriptions one has the type None and one has no operator type, which leaves
    // the counting operator. The cast is needed because install returns the interface, while the
    // count is read from the concrete class.
    auto& tracker = static_cast<ZKAGameStateTracker&>(install(
        kDataSourceTypeGlobal,
        operators(
            {op(kGameStateOperatorTypeNone, "TestIntMessage", component(kOperatorComponentTypeCompound)),
             countingOperator(), description().set("MessageTypeId", typeId("TestIntMessage"))})));
    EXPECT_EQ(tracker.getOperatorCount(), 1u);
    EXPECT_EQ(static_cast<ZKAGameStateTracker&>(install(kDataSourceTypeFamily, description().map()))
                  .getOperatorCount(),
              0u)
        << "an operators map without \"GameStateOperators\"";
}

TEST_F(ZKAGameStateTrackerTest, TheIDDecoratorSetsTheIDBeforeEveryChange)
{
    IZKGameStateTracker& tracker = install(kDataSourceTypeGlobal);
    CountingObserver& id = watch(kDataSourceTypeGlobal, "GUID");
    CountingObserver& counted = watch(kDataSourceTypeGlobal, "Counter");
    // The decorator wraps the installed tracker and keeps no variables apart from it: one write
    // through it leaves both GUID and Counter in "tracker", each reported once.
    ZKAAnnotateIDGameStateTracker annotated(tracker, k("GUID"), 17);
    annotated.setVariable<int>(k("Counter"), 1);
    mChanges.update();

    // Asking for a checked unsigned pointer tests the stored type as well as the value.
    unsigned int const* stored = tracker.getGameStateVariables()->getCheckedPointer<unsigned int>(k("GUID"));
    ASSERT_NE(stored, nullptr) << "the ID is stored as unsigned";
    EXPECT_EQ(*stored, 17u);
    EXPECT_EQ(counter(tracker), 1);
    EXPECT_EQ(id.updates, 1);
    EXPECT_EQ(counted.updates, 1);
}

TEST_F(ZKAGameStateTrackerTest, SourcesWithoutATrackerGiveNoData)
{
    install(kDataSourceTypeGlobal);
    EXPECT_NE(mTrackers.getData(kDataSourceTypeGlobal), nullptr);
    EXPECT_EQ(mTrackers.getData(kDataSourceTypeSetting), nullptr);
    EXPECT_EQ(mTrackers.getTracker(kDataSourceTypeSetting), nullptr);
}

TEST_F(ZKAGameStateTrackerTest, ATrackerMadeOnGivenVariablesSharesThemUntilItLoads)
{
    ZKURefCountedPtr<IZKPropertyMap> const kept = newMap();
    // This tracker is owned by the test and not inserted into mTrackers. It has no operators and
    // writes straight into the map passed as third argument.
    std::unique_ptr<IZKGameStateTracker> const tracker(
        mTrackerFactory.createGameStateTracker(kDataSourceTypeFamily, nullptr, kept));
    tracker->setVariable<int>(k("Counter"), 2);
    EXPECT_EQ(kept->getInt(k("Counter"), 0), 2);
    // Even an empty map with version 0 makes the tracker switch to another variables map, so the 3
    // written next never reaches "kept", which stays at 2.
    tracker->loadFromPropertyMap(*newMap(), 0);
    tracker->setVariable<int>(k("Counter"), 3);
    EXPECT_EQ(kept->getInt(k("Counter"), 0), 2) << "loading lets the shared map go";
}
