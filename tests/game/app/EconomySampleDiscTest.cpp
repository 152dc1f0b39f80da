// The sample unlock and rank data of the baked disc, read through the program's resource manager
// into its economy and driven by its task system running the opening story.
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUListener.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SlotZeroChoice.h"
#include "game/setting/economy/IQXRankView.h"
#include "game/setting/economy/QXEconomyManager.h"
#include "logic/progress/IZKUnlockable.h"
#include "logic/progress/ZKANewManager.h"
#include "logic/progress/ZKARank.h"
#include "logic/progress/ZKAUnlockManager.h"
#include "logic/statemachine/IZKStoryManager.h"
#include "logic/tasks/ZKATaskSystem.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The "UnlockableID" of every "UnlockEvent".
class UnlockEvents : public ZKUListener
{
public:
    // The subscription is made on construction, so only events sent after this object exists are
    // recorded.
    explicit UnlockEvents(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKAMsg::UnlockEvent, this);
    }
    // The only subscription is to UnlockEvent, and the cast to a property map message relies on
    // that: the type isn't checked here. Another subscription would need a check of the type id
    // first.
    void processMessage(ZKUMessage const& message) override
    {
        ZKURefCountedPtr<IZKPropertyMap> const payload =
            static_cast<ZKPropertyMapMessage const&>(message).getVal();
        // The text is copied into a std::string, so the list stays valid after the message and its
        // payload are gone.
        ids.emplace_back(
            payload->getPropertyConst<ZKIdentifier>(kUnlockableIDToken).getToken().getStr().c_str());
    }

    std::vector<std::string> ids;
};

ZKIdentifier id(char const* text)
{
    return ZKIdentifier(ZKStringToken(text));
}

ZKURefCountedPtr<IZKPropertyMap> newMap()
{
    return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
}
} // namespace

// Follows one item from locked to unlocked and new, then to used. A second item, SampleKiosk,
// stays locked throughout and shows that the story opens only what the achievement asks for.
TEST(EconomySampleDiscTest, TheFirstHeartsAchievementOpensTheSampleBenchAndMarksItNew)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    IZKUMessageHandler& bus = services.getMessageHandler();
    // The program's economy filled its unlocks and markers from every vector the unlock data lists.
    ZKAUnlockManager const& unlocks = services.getEconomy().getUnlockManager();
    ZKANewManager& markers = services.getEconomy().getNewManager();
    // Listens before the story starts, so an unlock sent too early would be caught as well.
    UnlockEvents const events(bus);
    EXPECT_FALSE(unlocks.isUnlocked(id("SampleBench")));
    EXPECT_FALSE(unlocks.isUnlocked(id("SampleKiosk")));
    EXPECT_EQ(unlocks.getUnlockable(id("SampleKiosk")).getCost(), 3u);
    EXPECT_TRUE(unlocks.isUnlocked(id("SampleObjects"))) << "free, so never filed";
    // The lookup runs the other way here, from a requirement to the items that wait for it.
    EXPECT_EQ(unlocks.getUnlockablesForRequirement(id("SampleFirstHearts")).size(), 1u);
    for (char const* item : {"SampleBench", "SampleKiosk"})
    {
        // The assertion stops the test on a missing node, because the next line calls through the
        // pointer. Both items hang under SampleObjects, which is why that node's mark is checked
        // along with theirs below.
        ASSERT_NE(markers.getNode(id(item)), nullptr) << item;
        EXPECT_EQ(markers.getNode(id(item))->getParent(), markers.getNode(id("SampleObjects"))) << item;
    }

    // The opening story earns a heart on each visit; the third completes the achievement.
    ZKATaskSystem& tasks = services.getTaskSystem();
    ZKURefCountedPtr<IZKPropertyMap> const setting = newMap();
    setting->setProperty(kSettingIDToken, id("SampleZoo"), kAllocBucketGeneral);
    setting->setProperty(kAnimalFamilyToken, id("SampleFamily"), kAllocBucketGeneral);
    tasks.activateSettingTasks(*setting);
    startStoriesAndChooseSlotZero(services, "FastIntroGameStories");
    for (int visit = 0; visit < 3; ++visit)
    {
        // Checked before each visit, so the passes for visits 0, 1 and 2 prove that nothing was
        // unlocked by the start, the first visit or the second. Only the check after the loop sees
        // the result of the third.
        EXPECT_TRUE(events.ids.empty()) << visit;
        ZKURefCountedPtr<IZKPropertyMap> const go = newMap();
        go->setProperty(kStoryIDToken, ZKStringToken("SampleOpening"), kAllocBucketGeneral);
        go->setProperty(kStoryStateActionToken, ZKStringToken("Visit"), kAllocBucketGeneral);
        // The message asks for the story state, and the update that follows gives the task system
        // its turn before the next visit is asked for.
        bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::GoToStoryState, go));
        tasks.update();
    }
    // Comparing the whole list also fails on a second event for the bench or on an event for
    // another item.
    EXPECT_EQ(events.ids, (std::vector<std::string>{"SampleBench"}));
    EXPECT_TRUE(unlocks.isUnlocked(id("SampleBench")));
    EXPECT_FALSE(unlocks.isUnlocked(id("SampleKiosk")));
    EXPECT_TRUE(markers.isNew(id("SampleBench")));
    // The parent counts as new although only its child was unlocked.
    EXPECT_TRUE(markers.isNew(id("SampleObjects")));
    EXPECT_FALSE(markers.isNew(id("SampleKiosk")));

    ZKURefCountedPtr<IZKPropertyMap> const used = newMap();
    used->setProperty(kUnlockableIDToken, id("SampleBench"), kAllocBucketGeneral);
    // Using the bench clears its own mark and the parent's too, since the kiosk, the other child
    // checked here, was never new.
    bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::NewItemUsed, used));
    EXPECT_FALSE(markers.isNew(id("SampleBench")));
    EXPECT_FALSE(markers.isNew(id("SampleObjects")));
    for (std::string const& line : start.writer.lines)
    {
        EXPECT_EQ(line.find("economy data"), std::string::npos) << line;
    }
}

TEST(EconomySampleDiscTest, TheSampleZoosLadderReadsItsOverrideFirst)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    // The program's economy reads the disc's rank lists: the zoo's own first rank over the ranks
    // every exhibit shares.
    IQXRankView const& zoo = *services.getEconomy().getEconomyForExhibit(id("SampleZoo"));
    ZKPropertyKey const starsToNext(ZKStringToken("StarsToNextRank"));
    ZKPropertyKey const heartsPerStar(ZKStringToken("HeartsPerStar"));
    ASSERT_EQ(zoo.getRankCount(), 3u);
    // One row for each rank, from the first upwards: stars needed for the next rank, then hearts
    // for each star. The last row asks for 0 stars.
    struct Case
    {
        unsigned int stars;
        unsigned int hearts;
    } const expected[] = {{3, 5}, {5, 20}, {0, 30}};
    ZKARank const* rank = zoo.getFirstRank();
    for (unsigned int i = 0; i < 3; ++i)
    {
        ASSERT_NE(rank, nullptr) << i;
        // The fallback 99 appears in no expected row, so a missing property fails. With a fallback
        // of 0, a last rank without its star count would pass unnoticed.
        EXPECT_EQ(rank->getData()->getUnsignedInt(starsToNext, 99u), expected[i].stars) << i;
        EXPECT_EQ(rank->getData()->getUnsignedInt(heartsPerStar, 99u), expected[i].hearts) << i;
        rank = rank->getNextRank();
    }
    // Another exhibit's ladder has one rank, so the three ranks found above are not handed to
    // every exhibit.
    EXPECT_EQ(services.getEconomy().getEconomyForExhibit(id("OtherZoo"))->getRankCount(), 1u);
    EXPECT_EQ(start.writer.lines.end(),
              std::ranges::find_if(start.writer.lines, [](std::string const& line)
                                   { return line.find("rank") != std::string::npos; }))
        << "the disc's rank lists read without a report";
}
