/*
 * Drives the unlock manager from both ends: a completed task goes in as a message on the bus, and
 * the unlock events that come back are collected in mEvents. The fixture files its items before
 * each test, so every test starts with the same locked and open ones. State is read back by
 * identifier, by requirement or through a save map. Tests that check silence clear the collected
 * events first if an earlier step has announced something.
 */
#include "logic/progress/ZKAUnlockManager.h"
#include "logic/progress/EconomyTestSupport.h"
#include "logic/progress/IZKUnlockableHandler.h"
#include "logic/progress/ZKAUnlockable.h"
#include "logic/progress/ZKAUnlocksComparer.h"

#include <gtest/gtest.h>

class ZKAUnlockManagerTest : public EconomyTest
{
protected:
    ZKAUnlockManagerTest()
    {
        // Bench and Gate wait for the same task, Kiosk has only a price, and Freebie's cost comes
        // out as nothing to pay. The last entry has a requirement but no identifier, and no item
        // is filed for it.
        mUnlocks.addUnlockableData(
            list({entry("Bench", "Hearts"), entry("Kiosk", nullptr, "Price"), entry("Gate", "Hearts"),
                  entry("Freebie", nullptr, "Free"), entry(nullptr, "Hearts")}));
    }
    void achieve(char const* task)
    {
        ZKURefCountedPtr<IZKPropertyMap> const payload = newMap();
        payload->setProperty(kTaskIDToken, id(task), kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::AchievementCompleted, payload));
    }

    ZKAUnlockManager mUnlocks{mBus, mTokenConstants, mErrors};
    SentMaps mEvents{mBus, {ZKAMsg::UnlockEvent}};
};

TEST_F(ZKAUnlockManagerTest, DataMakesLockedItemsOnlyWhereARequirementOrACostGatesThem)
{
    struct Case
    {
        char const* id;
        bool unlocked;
        // Unnamed is an identifier nobody filed: it reads as unlocked at cost 0, just as Freebie
        // does, because an item that was never made cannot be locked.
        unsigned int cost;
    } const cases[] = {{"Bench", false, 0}, {"Kiosk", false, 7}, {"Freebie", true, 0}, {"Unnamed", true, 0}};
    for (Case const& c : cases)
    {
        EXPECT_EQ(mUnlocks.isUnlocked(id(c.id)), c.unlocked) << c.id;
        EXPECT_EQ(mUnlocks.getUnlockable(id(c.id)).getCost(), c.cost) << c.id;
    }
    EXPECT_FALSE(mUnlocks.getUnlockable(id("Freebie")).getID().isValid()) << "a free item makes nothing";
    // Unlocking an identifier without an item is quiet: it sends no event and reports no error.
    mUnlocks.unlock(id("Unnamed"));
    EXPECT_TRUE(mEvents.sent.empty());
    EXPECT_EQ(mErrors.reports, std::vector<std::string>());

    struct Names : IZKUnlockableHandler
    {
        void handleUnlockable(IZKUnlockable const& unlockable) override
        {
            names.emplace_back(unlockable.getID().getToken().getStr().c_str());
        }
        std::vector<std::string> names;
    } filed;
    mUnlocks.outputUnlockables(filed);
    // Sorted so that the check does not depend on the order in which the manager hands its items
    // out.
    std::sort(filed.names.begin(), filed.names.end());
    EXPECT_EQ(filed.names, (std::vector<std::string>{"Bench", "Gate", "Kiosk"}));
}

// A receiver of an announcement may file further items of the same requirement: they are opened
// in the same run.
TEST_F(ZKAUnlockManagerTest, ItemsFiledDuringAnAnnouncementAreOpenedToo)
{
    struct Filer : ZKUListener
    {
        Filer(IZKUMessageHandler& bus, ZKAUnlockManager& unlocks) : ZKUListener(bus), unlocks(unlocks)
        {
            bus.subscribeToMessage(ZKAMsg::UnlockEvent, this);
        }
        void processMessage(ZKUMessage const&) override
        {
            // Only the first event files Late. The flag goes up before the filing, so the events
            // for Gate and for Late itself add nothing more, and the run ends after three.
            if (!filed)
            {
                filed = true;
                unlocks.addUnlockable(new ZKAUnlockable(id("Late"), id("Hearts"), ZKStringToken(), 0));
            }
        }
        ZKAUnlockManager& unlocks;
        bool filed = false;
    } const filer(mBus, mUnlocks);
    achieve("Hearts");
    EXPECT_EQ(unlockedIDs(mEvents), (std::vector<std::string>{"Bench", "Gate", "Late"}));
}

TEST_F(ZKAUnlockManagerTest, AnAchievementOpensItsItemsInOrderWithOneEventEach)
{
    // No item requires this task, so completing it sends nothing.
    achieve("Other");
    EXPECT_TRUE(mEvents.sent.empty());
    achieve("Hearts");
    EXPECT_EQ(unlockedIDs(mEvents), (std::vector<std::string>{"Bench", "Gate"}));
    EXPECT_TRUE(mUnlocks.isUnlocked(id("Bench")));
    EXPECT_TRUE(mUnlocks.isUnlocked(id("Gate")));
    // Kiosk has a price and no requirement, so no achievement opens it.
    EXPECT_FALSE(mUnlocks.isUnlocked(id("Kiosk")));
}

TEST_F(ZKAUnlockManagerTest, UnlockAnnouncesEveryCallButUnlockAllNone)
{
    mUnlocks.unlock(id("Kiosk"));
    // The item is already open, yet the second call announces it again.
    mUnlocks.unlock(id("Kiosk"));
    EXPECT_EQ(unlockedIDs(mEvents), (std::vector<std::string>{"Kiosk", "Kiosk"}));
    mEvents.sent.clear();
    mUnlocks.unlockAll();
    EXPECT_TRUE(mEvents.sent.empty());
    EXPECT_TRUE(mUnlocks.isUnlocked(id("Bench")));
}

TEST_F(ZKAUnlockManagerTest, SavesTheUnlockedIdsAndRestoresThemSilentlyFromVersion11)
{
    mUnlocks.unlock(id("Kiosk"));
    ZKURefCountedPtr<IZKPropertyMap> const save = newMap();
    mUnlocks.saveToPropertyMap(*save);
    EXPECT_EQ(savedIDs(*save, kUnlockDataToken), (std::vector<std::string>{"Kiosk"}));

    mEvents.sent.clear();
    // Version 10 is one below the first version whose unlocks are read. The load still clears the
    // present state, so Kiosk is locked again and Bench stays locked although the save lists it.
    mUnlocks.loadFromPropertyMap(*saved(kUnlockDataToken, {"Bench", "Nothing", "#"}), 10);
    EXPECT_FALSE(mUnlocks.isUnlocked(id("Kiosk"))) << "an older save resets";
    EXPECT_FALSE(mUnlocks.isUnlocked(id("Bench")));
    mUnlocks.loadFromPropertyMap(*saved(kUnlockDataToken, {"Bench", "Nothing", "#"}), 11);
    EXPECT_TRUE(mUnlocks.isUnlocked(id("Bench")));
    EXPECT_FALSE(mUnlocks.isUnlocked(id("Kiosk")));
    EXPECT_TRUE(mEvents.sent.empty());
    // One report for two loads: the version 10 load never looks at the entries. In the version 11
    // load "#" is reported, while "Nothing" is a proper identifier without an item and passes
    // without a word.
    EXPECT_EQ(mErrors.reports,
              (std::vector<std::string>{"A saved unlock that is no identifier is skipped."}));
}

TEST_F(ZKAUnlockManagerTest, AReplacedUnlockableLeavesItsRequirementList)
{
    // Bench is replaced under the same requirement and must not be listed twice. Gate moves from
    // Hearts to Stars, so each list ends with one item and Hearts no longer opens Gate.
    mUnlocks.addUnlockable(new ZKAUnlockable(id("Bench"), id("Hearts"), ZKStringToken(), 0));
    mUnlocks.addUnlockable(new ZKAUnlockable(id("Gate"), id("Stars"), ZKStringToken(), 0));
    EXPECT_EQ(mUnlocks.getUnlockablesForRequirement(id("Hearts")).size(), 1u);
    EXPECT_EQ(mUnlocks.getUnlockablesForRequirement(id("Stars")).size(), 1u);
    achieve("Hearts");
    EXPECT_EQ(unlockedIDs(mEvents), (std::vector<std::string>{"Bench"}));
    EXPECT_FALSE(mUnlocks.isUnlocked(id("Gate")));
}

TEST_F(ZKAUnlockManagerTest, TheComparerPutsTasksOpeningMoreLater)
{
    FakeTaskSource tasks;
    IZKAGameTask const& opensTwo = tasks.add("Hearts");
    IZKAGameTask const& opensNone = tasks.add("Other");
    ZKAUnlocksComparer const comparer(mUnlocks);
    // Hearts opens Bench and Gate, Other opens nothing. The comparer answers whether its first
    // task opens fewer items, so 0 against 2 is true and 2 against 0 is false.
    EXPECT_TRUE(comparer.compare(opensNone, opensTwo));
    EXPECT_FALSE(comparer.compare(opensTwo, opensNone));
}
