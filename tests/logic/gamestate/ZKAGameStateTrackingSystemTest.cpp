/*
 * Checks the system that creates, replaces and removes the trackers of the data sources and that
 * loads and saves the global one. It shares the fixture's bus, so an int sent there reaches the
 * counting operators of its trackers, and the tests then compare Counter source by source.
 */
#include "logic/gamestate/ZKAGameStateTrackingSystem.h"
#include "logic/gamestate/GameStateTestSupport.h"

#include "core/message/ZKUIntMessage.h"

class ZKAGameStateTrackingSystemTest : public GameStateTest
{
protected:
    // Operators adding the message's int to "Counter".
    ZKURefCountedConstPtr<IZKPropertyMap> counting()
    {
        return operators({op(kGameStateOperatorTypeIntMessage, "TestIntMessage",
                             component(kOperatorComponentTypeAddToValueInt)
                                 .key("PropertyKey", "Counter")
                                 .key("IncrementKey", "IntValue"))});
    }
    void send(int value) { mBus.dispatchMessage(ZKUIntMessage(typeId("TestIntMessage"), value)); }
    int counter(ZKDataSourceType source) const
    {
        IZKGameStateTracker const* const tracker = mSystem.getGameStateTracker(source);
        // -1 means there is no tracker for the source, 0 that there is one which has counted
        // nothing yet.
        return tracker != nullptr ? tracker->getVariable<int>(k("Counter"), 0) : -1;
    }

    ZKAGameStateTrackingSystem mSystem{mChanges, mBus, mKeyTypes, mErrors};
};

TEST_F(ZKAGameStateTrackingSystemTest, ATrackersOperatorsComeFromItsMapAndDieWithIt)
{
    mSystem.createGameStateTracker(kDataSourceTypeGlobal, counting());
    mSystem.createGameStateTracker(kDataSourceTypeSetting, counting());
    // Replaces the Setting tracker made one line above; its Counter starts afresh and must be 2
    // after one message.
    mSystem.createGameStateTracker(kDataSourceTypeSetting, counting());
    send(2);
    EXPECT_EQ(counter(kDataSourceTypeGlobal), 2);
    EXPECT_EQ(counter(kDataSourceTypeSetting), 2) << "the replaced tracker's operators no longer listen";

    mSystem.createGameStateTracker(kDataSourceTypeChallenge, nullptr);
    send(1);
    EXPECT_EQ(counter(kDataSourceTypeChallenge), 0) << "no operators map, no operators";
    // Reads the same variables through the data source view: 2 from the first message plus 1 from
    // the second.
    EXPECT_EQ(mSystem.getDataSources().getData(kDataSourceTypeSetting)->getInt(k("Counter"), 0), 3);

    mSystem.removeGameStateTracker(kDataSourceTypeSetting);
    // Removing a source that no longer has a tracker is allowed and, as the last check shows,
    // reports nothing.
    mSystem.removeGameStateTracker(kDataSourceTypeSetting);
    EXPECT_EQ(mSystem.getGameStateTracker(kDataSourceTypeSetting), nullptr);
    send(1);
    EXPECT_EQ(counter(kDataSourceTypeGlobal), 4);
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(ZKAGameStateTrackingSystemTest, OnlyGlobalVariablesAreSavedAndLoadedFromVersion3)
{
    mSystem.createGameStateTracker(kDataSourceTypeGlobal, counting());
    mSystem.createGameStateTracker(kDataSourceTypeSetting, counting());
    send(5);
    ZKURefCountedPtr<IZKPropertyMap> const save = newMap();
    mSystem.saveToPropertyMap(*save);
    send(1);
    EXPECT_EQ(save->getPropertyMap(k("GameStateTrackingData"))->getInt(k("Counter"), 0), 6)
        << "the saved map is the live one";
    // Two trackers exist, but only the global one adds an entry.
    EXPECT_EQ(save->size(), 1u);

    // Pairs of save version and expected Counter. Versions below 3 leave the global variables
    // empty, so counter falls back to 0. The later rounds still find 6 because loading gives the
    // tracker another map and does not clear the one held by the save.
    for (auto const& [version, expected] : {std::pair{2u, 0}, {0u, 0}, {3u, 6}, {6u, 6}})
    {
        mSystem.loadFromPropertyMap(*save, version);
        EXPECT_EQ(counter(kDataSourceTypeGlobal), expected) << version;
        EXPECT_EQ(counter(kDataSourceTypeSetting), 6) << "other sources are left alone";
    }
}

TEST_F(ZKAGameStateTrackingSystemTest, WithoutAGlobalTrackerLoadAndSaveReportAndDoNothing)
{
    ZKURefCountedPtr<IZKPropertyMap> const save = newMap();
    mSystem.saveToPropertyMap(*save);
    mSystem.loadFromPropertyMap(*save, 6);
    EXPECT_TRUE(save->empty());
    // One report comes from the save and one from the load.
    EXPECT_EQ(mErrors.reports.size(), 2u);
}
