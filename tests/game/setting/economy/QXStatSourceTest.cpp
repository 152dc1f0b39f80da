// Statistics: each calculator's text, the zoo's and the exhibit's special stats, and the list of
// stats their data names.
#include "game/setting/economy/EconomyManagerTestSupport.h"
#include "game/setting/economy/IQXStatHandler.h"
#include "game/setting/economy/QXConstantStatCalculator.h"
#include "game/setting/economy/QXExhibitStatSource.h"
#include "game/setting/economy/QXStatCalculatorFactory.h"
#include "game/setting/economy/QXZooStatSource.h"
#include "logic/gamestate/IZKDataSourceContainer.h"
#include "logic/tasks/TaskTestSupport.h"
#include "resource/IZKCurrentSettingPropertyMapFetcher.h"
#include "resource/IZKPlayTime.h"
#include "resource/ZKTimeFormatter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{
// Holds one property map for each data source type. A type without a map yields null, which a data
// source calculator turns into empty text. Tests may add maps after the calculators are made.
class QXStatSourceTestSources : public IZKDataSourceContainer
{
public:
    ZKURefCountedConstPtr<IZKPropertyMap> getData(ZKDataSourceType source) const override
    {
        auto const found = maps.find(source);
        return found != maps.end() ? found->second.get() : nullptr;
    }
    std::map<ZKDataSourceType, ZKURefCountedPtr<IZKPropertyMap>> maps;
};

// Fixed times in milliseconds: 3723000 is 3723 seconds, or 1:02:03, and 65000 is 0:01:05. The two
// differ so that a mix-up of total and session time shows in the text.
class QXStatSourceTestPlayTime : public IZKPlayTime
{
public:
    unsigned int getTotalPlayTime() const override { return 3723000; }
    unsigned int getSessionPlayTime() const override { return 65000; }
};

// Answers only for the stat resource key. statData starts as null, which plays a setting without a
// stat list until a test fills it.
class QXStatSourceTestSetting : public IZKCurrentSettingPropertyMapFetcher
{
public:
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override { return nullptr; }
    ZKURefCountedConstPtr<IZKPropertyMap> getIndirectData(ZKPropertyKey const& key) const override
    {
        return key == kStatResourceToken ? statData.get() : nullptr;
    }
    bool isNursery() const override { return false; }
    ZKURefCountedPtr<IZKPropertyMap> statData;
};

// "locID=text" for each stat, special ones as "#type locID=text".
class QXStatSourceTestHandler : public IQXStatHandler
{
public:
    void handleStat(IQXStat& stat) override { lines.push_back(line(stat)); }
    void handleSpecialStat(QXSpecialStatType type, IQXStat& stat) override
    {
        lines.push_back("#" + std::to_string(type) + " " + line(stat));
    }
    static std::string line(IQXStat& stat)
    {
        ZKString text;
        stat.outputStatText(text);
        // An empty ZKString may hand out a null c_str(), which must not reach std::string, so it
        // is read as "".
        return std::string(stat.getLocID().getStr().c_str()) + "=" + (text.c_str() != nullptr ? text.c_str() : "");
    }
    std::vector<std::string> lines;
};

class QXStatSourceTest : public EconomyManagerTest
{
protected:
    // The numbers the tests expect come from here: one challenge, two achievements, two locked
    // unlockables and a global map with 40 hearts, 1 unlock and 2 achievements earned. Medals are
    // left out on purpose of the map, so their count reads as 0.
    QXStatSourceTest()
    {
        mTasks.add("Race", {"Challenge"});
        mTasks.add("Brush", {"Achievement"});
        mTasks.add("Feed", {"Achievement"});
        for (char const* item : {"Bench", "Kiosk"})
        {
            ZKURefCountedPtr<IZKPropertyMap> const entry = with(newMap(), kUnlockableIDToken, animalTestID(item));
            mUnlocks.addUnlockable(with(entry, kUnlockRequirementToken, animalTestID("Brush")));
        }
        ZKURefCountedPtr<IZKPropertyMap> const global = with(newMap(), kHeartsEarnedCountToken, 40);
        with(with(global, kUnlockCountToken, 1), kAchievementsEarnedCountToken, 2);
        mSources.maps[kDataSourceTypeGlobal] = global;
    }
    std::string text(IQXStatCalculator* owned)
    {
        // Takes ownership and deletes the calculator on return, so each pointer can be passed in
        // only once.
        std::unique_ptr<IQXStatCalculator> const calculator(owned);
        ZKString out;
        calculator->outputStatText(out);
        return out.c_str() != nullptr ? out.c_str() : "";
    }
    // A null key or source leaves that property out of the entry, which lets a test see the
    // defaults for an incomplete stat.
    ZKURefCountedPtr<IZKPropertyMap> stat(char const* locID, ZKPropertyValue* key, ZKPropertyValue* source)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = with(newMap(), kTitleLocIDToken, ZKStringToken(locID));
        if (key != nullptr)
            map->addProperty(kPropertyKeyToken, key);
        if (source != nullptr)
            map->addProperty(kDataSourceToken, source);
        return map;
    }
    template <class T> static ZKPropertyValue* value(T const& payload)
    {
        return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, payload);
    }

    QXStatSourceTestSources mSources;
    QXStatSourceTestPlayTime mPlayTime;
    ZKTimeFormatter mFormatter;
    FakeTaskSource mTasks;
    ZKAUnlockManager mUnlocks{mBus, mTokenConstants, mErrors};
    // Built from references to the members above it, so it has to be declared after them.
    QXStatCalculatorFactory mCalculators{{mPlayTime, mFormatter, mSources, mTasks, mUnlocks}};
    QXStatSourceTestHandler mHandler;
};
} // namespace

TEST_F(QXStatSourceTest, EachCalculatorWritesItsValue)
{
    // A key missing from an existing map gives "0", but a source with no map at all gives empty
    // text. The rational joins its two parts with a slash: the constant 3 over the one challenge
    // gives "3/1".
    struct Case
    {
        IQXStatCalculator* calculator;
        char const* text;
    } const cases[] = {
        {new QXConstantStatCalculator(-3), "-3"},
        {mCalculators.createTotalPlayTime(), "1:02:03"},
        {mCalculators.createSessionPlayTime(), "0:01:05"},
        {mCalculators.createDataSource(kHeartsEarnedCountToken, kDataSourceTypeGlobal), "40"},
        {mCalculators.createDataSource(kEarnedGoldMedalCountToken, kDataSourceTypeGlobal), "0"},
        {mCalculators.createDataSource(kHeartsEarnedCountToken, kDataSourceTypeFamily), ""},
        {mCalculators.createTaskCount(animalTestID("Achievement")), "2"},
        {mCalculators.createUnlockableCount(), "2"},
        {mCalculators.createRational(new QXConstantStatCalculator(3), mCalculators.createTaskCount(animalTestID("Challenge"))),
         "3/1"},
    };
    for (Case const& c : cases)
    {
        EXPECT_EQ(text(c.calculator), c.text) << c.text;
    }
}

TEST_F(QXStatSourceTest, TheZoosSpecialStatsSetTheirCountsAgainstWhatThereIs)
{
    QXZooStatSource zoo(mCalculators, nullptr, mErrors);
    // Unlocked after the source is made, so the total stays at 2; counted at output time, only
    // "Kiosk" would still be locked. The 1 in "1/2" is the global map's unlock count from the
    // fixture, not a result of this call.
    mUnlocks.unlock(animalTestID("Bench"));
    zoo.outputSpecialStats(mHandler);
    zoo.outputStats(mHandler);
    EXPECT_EQ(mHandler.lines, (std::vector<std::string>{"#0 TO_TOTAL_PLAYTIME=1:02:03", "#1 TO_TOTAL_HEARTS=40",
                                                         "#2 TO_TOTAL_UNLOCKS=1/2", "#3 TO_TOTAL_MEDALS=0/1",
                                                         "#4 TO_TOTAL_ACHIEVE=2/2"}))
        << "the unlockables still locked are counted when the source is made";
}

TEST_F(QXStatSourceTest, TheExhibitsListIsItsSettingsStatResourceAndUnknownStatsAreSkipped)
{
    QXStatSourceTestSetting setting;
    QXExhibitStatSource exhibit(mCalculators, setting, mErrors);
    // The source asks the setting for its list on each call: nothing is listed here, yet the same
    // object lists stats once statData is set below.
    exhibit.outputStats(mHandler);
    EXPECT_TRUE(mHandler.lines.empty()) << "a setting without a stat resource lists nothing";

    // The family map has hearts but no unlocks, medals or achievements, so those special stats
    // read 0. The exhibit's special stats are plain counts, without the zoo's totals after a
    // slash.
    ZKURefCountedPtr<IZKPropertyMap> const family = with(newMap(), kHeartsEarnedCountToken, 6);
    mSources.maps[kDataSourceTypeFamily] = with(family, key("SampleHearts"), 9);
    // Without a source a stat reads the global map, so "Zoo" gives 40, and without a key it still
    // appears, as 0. A string where a property key belongs, or the unknown source 77, drops the
    // stat with a report.
    setting.statData = with(newMap(), kStatListToken,
                            list({stat("Hearts", value(key("SampleHearts")), value(kDataSourceTypeFamily)),
                                  stat("Zoo", value(kHeartsEarnedCountToken), nullptr), stat("NoKey", nullptr, nullptr),
                                  stat("BadKey", value(ZKStringToken("SampleHearts")), nullptr),
                                  stat("BadSource", value(key("SampleHearts")), value(77))}));
    exhibit.outputSpecialStats(mHandler);
    exhibit.outputStats(mHandler);
    EXPECT_EQ(mHandler.lines,
              (std::vector<std::string>{"#0 TO_TOTAL_PLAYTIME=0:01:05", "#1 TO_TOTAL_HEARTS=6", "#2 TO_TOTAL_UNLOCKS=0",
                                        "#3 TO_TOTAL_MEDALS=0", "#4 TO_TOTAL_ACHIEVE=0", "Hearts=9", "Zoo=40",
                                        "NoKey=0"}));
    EXPECT_EQ(mErrors.reports,
              (std::vector<std::string>{
                  "Statistics: the stat \"BadKey\" names a property key the game does not know; it is skipped.",
                  "Statistics: the stat \"BadSource\" names a data source the game does not know; it is skipped."}));
}
