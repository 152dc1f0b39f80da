// The sample unlock and rank data of the baked disc, read through the program's resource manager
// and driven by its task system running the opening story.
#include "SampleDiscServices.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUListener.h"
#include "game/app/QXServiceLayer.h"
#include "logic/progress/IZKUnlockable.h"
#include "logic/progress/ZKANewManager.h"
#include "logic/progress/ZKANewUnlockListener.h"
#include "logic/progress/ZKARank.h"
#include "logic/progress/ZKARankContainerManager.h"
#include "logic/progress/ZKAUnlockManager.h"
#include "logic/statemachine/IZKStoryManager.h"
#include "logic/tasks/ZKATaskSystem.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The "UnlockableID" of every "UnlockEvent".
class UnlockEvents : public ZKUListener
{
public:
    explicit UnlockEvents(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKAMsg::UnlockEvent, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        ZKURefCountedPtr<IZKPropertyMap> const payload =
            static_cast<ZKPropertyMapMessage const&>(message).getVal();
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

TEST(EconomySampleDiscTest, TheFirstHeartsAchievementOpensTheSampleBenchAndMarksItNew)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    IZKUMessageHandler& bus = services.getMessageHandler();
    IZKUResourceManager& resources = services.getResourceSystem().getResourceManager();
    RecordingErrorHandler errors;
    ZKAUnlockManager unlocks(bus, services.getTokenConstants(), errors);
    ZKANewManager markers(errors);
    ZKANewUnlockListener const listener(markers, bus);
    UnlockEvents const events(bus);

    // Each vector the unlock data lists feeds both the unlocks and the markers.
    ZKURefCountedConstPtr<IZKPropertyMap> const data = resources.loadTypedConst<IZKPropertyMap>(
        ZKUResourceName(u"Economy/UnlockData.xml"), true, kResourceTypePMap);
    ASSERT_TRUE(data);
    ZKURefCountedPtr<IZKPropertyVector> const keys = data->getPropertyVector(kPropertyKeysToken, nullptr);
    ASSERT_TRUE(keys);
    ASSERT_EQ(keys->size(), 1u);
    for (PropertyTypeValuePair const& key : *keys)
    {
        ZKURefCountedPtr<IZKPropertyVector> const entries =
            data->getPropertyVector(key.value->get<ZKPropertyKey>(), nullptr);
        ASSERT_TRUE(entries);
        EXPECT_EQ(entries->size(), 3u);
        unlocks.addUnlockableData(entries);
        markers.addNewData(entries);
    }
    EXPECT_FALSE(unlocks.isUnlocked(id("SampleBench")));
    EXPECT_FALSE(unlocks.isUnlocked(id("SampleKiosk")));
    EXPECT_EQ(unlocks.getUnlockable(id("SampleKiosk")).getCost(), 3u);
    EXPECT_TRUE(unlocks.isUnlocked(id("SampleObjects"))) << "free, so never filed";
    EXPECT_EQ(unlocks.getUnlockablesForRequirement(id("SampleFirstHearts")).size(), 1u);
    for (char const* item : {"SampleBench", "SampleKiosk"})
    {
        ASSERT_NE(markers.getNode(id(item)), nullptr) << item;
        EXPECT_EQ(markers.getNode(id(item))->getParent(), markers.getNode(id("SampleObjects"))) << item;
    }

    // The opening story earns a heart on each visit; the third completes the achievement.
    ZKATaskSystem& tasks = services.getTaskSystem();
    ZKURefCountedPtr<IZKPropertyMap> const setting = newMap();
    setting->setProperty(kSettingIDToken, id("SampleZoo"), kAllocBucketGeneral);
    setting->setProperty(kAnimalFamilyToken, id("SampleFamily"), kAllocBucketGeneral);
    tasks.activateSettingTasks(*setting);
    services.getStoryManager().initialize(ZKStringToken("RetailStartupGameStories"));
    for (int visit = 0; visit < 3; ++visit)
    {
        EXPECT_TRUE(events.ids.empty()) << visit;
        ZKURefCountedPtr<IZKPropertyMap> const go = newMap();
        go->setProperty(kStoryIDToken, ZKStringToken("SampleOpening"), kAllocBucketGeneral);
        go->setProperty(kStoryStateActionToken, ZKStringToken("Visit"), kAllocBucketGeneral);
        bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::GoToStoryState, go));
        tasks.update();
    }
    EXPECT_EQ(events.ids, (std::vector<std::string>{"SampleBench"}));
    EXPECT_TRUE(unlocks.isUnlocked(id("SampleBench")));
    EXPECT_FALSE(unlocks.isUnlocked(id("SampleKiosk")));
    EXPECT_TRUE(markers.isNew(id("SampleBench")));
    EXPECT_TRUE(markers.isNew(id("SampleObjects")));
    EXPECT_FALSE(markers.isNew(id("SampleKiosk")));

    ZKURefCountedPtr<IZKPropertyMap> const used = newMap();
    used->setProperty(kUnlockableIDToken, id("SampleBench"), kAllocBucketGeneral);
    bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::NewItemUsed, used));
    EXPECT_FALSE(markers.isNew(id("SampleBench")));
    EXPECT_FALSE(markers.isNew(id("SampleObjects")));
    EXPECT_TRUE(errors.reports.empty());
}

TEST(EconomySampleDiscTest, TheSampleZoosLadderReadsItsOverrideFirst)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    RecordingErrorHandler errors;
    ZKARankContainerManager const ranks(
        services.getResourceSystem().getResourceManager().loadTypedConst<IZKPropertyMap>(
            ZKUResourceName(u"Economy/ExhibitRanks.xml"), true, kResourceTypePMap),
        errors);
    ZKPropertyKey const starsToNext(ZKStringToken("StarsToNextRank"));
    ZKPropertyKey const heartsPerStar(ZKStringToken("HeartsPerStar"));
    ZKARankContainer const& zoo = ranks.getRankContainer(id("SampleZoo"));
    ASSERT_EQ(zoo.size(), 3u);
    struct Case
    {
        unsigned int stars;
        unsigned int hearts;
    } const expected[] = {{3, 5}, {5, 20}, {0, 30}};
    for (unsigned int i = 0; i < 3; ++i)
    {
        ZKURefCountedConstPtr<IZKPropertyMap> const rank = zoo.getRank(i)->getData();
        EXPECT_EQ(rank->getUnsignedInt(starsToNext, 99u), expected[i].stars) << i;
        EXPECT_EQ(rank->getUnsignedInt(heartsPerStar, 99u), expected[i].hearts) << i;
    }
    EXPECT_EQ(ranks.getRankContainer(id("OtherZoo")).size(), 1u);
    EXPECT_TRUE(errors.reports.empty());
}
