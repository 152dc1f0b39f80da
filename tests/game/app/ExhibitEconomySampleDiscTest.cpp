// The program's own loop on the baked sample disc, on a stepped clock: the opening story's hearts
// and its award of 20 earn the exhibit its first rank through the economy the service layer built,
// the exhibit's setting shows the unlocks through its unlock data helper, and the exhibit's
// statistics, listed by its setting's stat resource, read the game's variables; the screens' rank
// widget, achievement lists, category completion and title read what the story earned.
#include "core/math/ZKTimeProvider.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "entity/ZKAEntityGroupIDMapper.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/QXGame.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/setting/QXSetting.h"
#include "game/setting/QXSettingManager.h"
#include "game/setting/economy/IQXStat.h"
#include "game/setting/economy/IQXStatHandler.h"
#include "game/setting/economy/QXAchievementFilters.h"
#include "game/gui/ScreenTestSupport.h"
#include "game/gui/screens/QXGUIRankUpdater.h"
#include "game/setting/economy/QXBaseRankDisplay.h"
#include "game/setting/economy/QXEconomyDataParser.h"
#include "game/setting/economy/QXEconomyManager.h"
#include "game/setting/economy/QXExhibitStatSource.h"
#include "game/setting/economy/QXStatCalculatorFactory.h"
#include "game/setting/economy/QXTaskCategoryCompletion.h"
#include "game/setting/economy/QXTaskCategoryTitle.h"
#include "game/setting/economy/QXUnlockDataHelper.h"
#include "game/setting/economy/QXUnlockDisplayData.h"
#include "logic/progress/ZKARank.h"
#include "logic/tasks/IZKAGameTask.h"
#include "logic/tasks/ZKATaskSystem.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKCurrentSettingPropertyMapFetcher.h"
#include "resource/IZKUResourceManager.h"
#include "resource/ZKPlayTime.h"
#include "resource/ZKTimeFormatter.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct ExhibitEconomyClockSAL : SampleDiscServices::PumpingSAL
{
    unsigned int getCurrentTime() const override { return now; }
    bool update() override
    {
        now += QXGame::kFrameRateCap;
        return PumpingSAL::update();
    }
    unsigned int now = 0;
};

// Counts the story's visits and ends the game once the exhibit's rank rises.
class ExhibitEconomyRun : public ZKUListener
{
public:
    explicit ExhibitEconomyRun(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKAMsg::GoToStoryState, this);
        bus.subscribeToMessage(QXMessageTypes::EarnedExhibitRank, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        if (message.getTypeId() == ZKAMsg::GoToStoryState)
        {
            ++visits;
            return;
        }
        ++ranks;
        getMessageHandler().dispatchMessage(ZKUMessage(ZKUMsg::ExitApp));
    }
    int visits = 0;
    int ranks = 0;
};

// The current setting's map and the maps it names, as the statistics screen reads them.
class ExhibitEconomySetting : public IZKCurrentSettingPropertyMapFetcher
{
public:
    ExhibitEconomySetting(QXSettingManager const& settings, IZKUResourceManager& resources)
        : mSettings(settings), mResources(resources)
    {
    }
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override
    {
        return mSettings.getSetting() != nullptr ? mSettings.getSetting()->getSettingData() : nullptr;
    }
    ZKURefCountedConstPtr<IZKPropertyMap> getIndirectData(ZKPropertyKey const& key) const override
    {
        ZKURefCountedConstPtr<IZKPropertyMap> const data = getSettingData();
        return data ? mResources.loadTypedConst<IZKPropertyMap>(data->getPropertyConst<ZKUResourceName>(key), true,
                                                                kResourceTypePMap)
                    : nullptr;
    }
    bool isNursery() const override { return false; }

private:
    QXSettingManager const& mSettings;
    IZKUResourceManager& mResources;
};

class ExhibitEconomyStats : public IQXStatHandler
{
public:
    void handleStat(IQXStat& stat) override
    {
        ZKString text;
        stat.outputStatText(text);
        lines.push_back(std::string(stat.getLocID().getStr().c_str()) + " " + text.c_str());
    }
    void handleSpecialStat(QXSpecialStatType, IQXStat&) override {}
    std::vector<std::string> lines;
};

ZKIdentifier sampleID(char const* text)
{
    return ZKIdentifier(ZKStringToken(text));
}
} // namespace

TEST(ExhibitEconomySampleDiscTest, TheStoryEarnsTheExhibitItsFirstRankAndTheStatsReadWhatWasEarned)
{
    SampleDiscServices start;
    ExhibitEconomyClockSAL clock;
    SAL::setInstance(&clock);
    {
        QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
        // The main menu's choice of slot 0 has the screens ask for the exhibit.
        SlotZeroChooser const chooser(services.getMessageHandler());
        IZKUResourceManager& resources = services.getResourceSystem().getResourceManager();
        ExhibitEconomySetting const setting(services.getSettingManager(), resources);
        ZKTimeProvider const time;
        ZKPlayTime const playTime(services.getMessageHandler(), time, setting);
        ExhibitEconomyRun run(services.getMessageHandler());

        OSStandInSetFrameLimit(1500);
        EXPECT_EQ(services.createAndRunGame(), 0);
        OSStandInSetFrameLimit(0);

        // Three hearts, the challenge's four dropped, one heart and the award of 20: with five
        // hearts a star and three stars a rank, rank 1, whose stars take 20 hearts.
        ASSERT_EQ(run.ranks, 1);
        QXEconomyManager& economy = services.getEconomy();
        IQXRankView const& exhibit = *economy.getEconomyForExhibit(sampleID("SampleExhibit"));
        EXPECT_EQ(economy.getCurrentExhibit(), sampleID("SampleExhibit"));
        EXPECT_EQ(exhibit.getRank()->getIndex(), 1u);
        EXPECT_EQ(exhibit.getStarCount(), 3u);
        EXPECT_EQ(exhibit.getToStars().getValue(), 9u);
        EXPECT_EQ(exhibit.getToStars().getTotalToNextTier(), 20u);
        // The rank's tokens and the first-hearts achievement's.
        EXPECT_EQ(economy.getTokenUnlocksAvailable(), 2u + 5u);

        // The exhibit's setting shows the bench opened by the first achievement and the kiosk's price.
        auto* const current = dynamic_cast<QXSetting*>(services.getSettingManager().getSetting());
        ASSERT_NE(current, nullptr);
        ASSERT_NE(current->getUnlockDataHelper(), nullptr);
        QXUnlockDisplayData bench;
        current->getUnlockDataHelper()->getUnlockData(sampleID("SampleBench"), bench);
        EXPECT_FALSE(bench.locked);
        EXPECT_TRUE(bench.isNew);
        QXUnlockDisplayData kiosk;
        current->getUnlockDataHelper()->getUnlockData(sampleID("SampleKiosk"), kiosk);
        EXPECT_TRUE(kiosk.locked);
        EXPECT_EQ(kiosk.cost, 3u);

        // Every heart counts for the game's variable, the challenge's too: eight visits of a heart
        // each and the award. The game's "seconds played" counts every change of story state: the
        // start-up's save check (which names no story) and the eight visits, one a second.
        ZKTimeFormatter const formatter;
        QXStatCalculatorFactory const calculators({playTime, formatter, services.getTaskSystem().getDataSources(),
                                                   services.getTaskSystem(), economy.getUnlockManager()});
        RecordingErrorHandler errors;
        QXExhibitStatSource stats(calculators, setting, errors);
        ExhibitEconomyStats handler;
        stats.outputStats(handler);
        EXPECT_EQ(handler.lines, (std::vector<std::string>{"SampleStatHearts 28",
                                                           "SampleStatSecondsPlayed " + std::to_string(run.visits),
                                                           "SampleStatTasksDone 1"}));
        EXPECT_EQ(run.visits, 9);
        EXPECT_TRUE(errors.reports.empty());

        // What the screens read of it. The rank widget: rank 2 of 3 wants five stars of 20 hearts,
        // and holds the nine hearts towards its first star.
        unsigned int needed = 0;
        unsigned int collected = 0;
        QXBaseRankDisplay().getRange(exhibit, needed, collected);
        EXPECT_EQ(needed, 100u);
        EXPECT_EQ(collected, 9u);
        EXPECT_EQ(exhibit.getRankCount(), 3u);
        // The screens' rank updater sends the same to a panel's heart meter.
        ZKStringToken const noFamily;
        QXGUIRankUpdater updater(economy, services.getAnimalGameData(), noFamily);
        ScreenTestLayout panel;
        updater.sendCurrentExhibitRank(panel, QXRankDisplays::kHeartMeter);
        updater.sendTokenCount(panel);
        EXPECT_EQ(panel.commands, (std::vector<std::string>{"setUserRank(100,9,2,false,24)", "setTokenCount(7,0)"}));
        // The inventory the screens offer, read through the disc's entity groups: the toy's group is
        // kept from babies, the treat has no group.
        ZKURefCountedPtr<IZKPropertyMap> const inventory = resources.loadTyped<IZKPropertyMap>(
            ZKUResourceName(u"Economy/Inventory/SampleExhibitInventory.xml"), true, kResourceTypePMap);
        ASSERT_TRUE(inventory);
        QXEconomyDataParser const parser(services.getEntityGroups());
        struct Offer
        {
            QXEconomyDataParser::Include include;
            std::vector<std::string> ids;
        };
        for (Offer const& offer : {Offer{{false, false, false}, {"SampleFood"}},
                                   Offer{{true, false, false}, {"SampleToy", "SampleFood"}}})
        {
            QXEconomyDataParser::IDs ids;
            parser.getEntityGroupIDListFromEconomyList({inventory}, ids, offer.include);
            std::vector<std::string> names;
            for (ZKIdentifier const& id : ids)
                names.emplace_back(id.getToken().getStr().c_str());
            EXPECT_EQ(names, offer.ids) << "babies " << offer.include.babyDisabled;
        }
        ZKURefCountedPtr<IZKPropertyMap> const toy =
            parser.searchAllCategoriesForEntityByGroupID(*inventory, sampleID("SampleToy"));
        ASSERT_TRUE(toy);
        EXPECT_STREQ(toy->getString(ZKPropertyKey(ZKStringToken("PlayerInventoryItemIcon")), ZKString()).c_str(),
                     "icon_ball.gfx");
        // The achievement browser over the disc's one category: the first-hearts achievement is in
        // it, recently completed, awards a star and opens one unlockable.
        ZKATaskSystem& tasks = services.getTaskSystem();
        QXAchievementFilters filters(tasks, tasks.getRecentTasks(), economy.getUnlockManager());
        filters.setCategory(sampleID("Zookeeping"));
        for (unsigned int filter = 0; filter < QXAchievementFilters::kFilterCount; ++filter)
        {
            IZKProducer<IZKAGameTask>::Items listed;
            filters.getAchievements(filter, listed);
            std::vector<std::string> ids;
            for (IZKAGameTask* task : listed)
                ids.emplace_back(task->getID().getToken().getStr().c_str());
            EXPECT_EQ(ids, filter == 3 ? std::vector<std::string>{} : std::vector<std::string>{"SampleFirstHearts"})
                << "filter " << filter;
        }
        unsigned int total = 0;
        unsigned int complete = 0;
        QXTaskCategoryCompletion(tasks).getCompletion(sampleID("Zookeeping"), total, complete);
        EXPECT_EQ(total, 1u);
        EXPECT_EQ(complete, 1u);
        ZKUnicodeString title;
        QXTaskCategoryTitle(services.getAnimalGameData()).getTitle(sampleID("Global"), title);
        EXPECT_EQ(std::u16string(title.c_str()), u"{id:AC_ZOO_AWARDS_TITLE}");
    }
    SAL::setInstance(&start.sal);
}
