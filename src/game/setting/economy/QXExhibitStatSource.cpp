/*
 * Fills the base class's five special statistics on construction, each with a text id and a new
 * calculator from the factory. Play time comes from the play-time calculator, the other four from
 * data sources that differ only in their key. The list of statistics is looked up through the
 * current setting when asked for.
 */
#include "game/setting/economy/QXExhibitStatSource.h"

#include "game/app/registry/QXPropKeys.h"
#include "game/setting/economy/QXStatCalculatorFactory.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/IZKCurrentSettingPropertyMapFetcher.h"

QXExhibitStatSource::QXExhibitStatSource(QXStatCalculatorFactory const& calculators,
                                         IZKCurrentSettingPropertyMapFetcher const& setting, IZKErrorHandler& errors)
    : QXStatSource(calculators, errors), mSetting(setting)
{
    setSpecialStat(kSpecialStatPlayTime, "TO_TOTAL_PLAYTIME", calculators.createSessionPlayTime());
    setSpecialStat(kSpecialStatHearts, "TO_TOTAL_HEARTS",
                   calculators.createDataSource(kHeartsEarnedCountToken, kDataSourceTypeFamily));
    setSpecialStat(kSpecialStatUnlocks, "TO_TOTAL_UNLOCKS",
                   calculators.createDataSource(kUnlockCountToken, kDataSourceTypeFamily));
    setSpecialStat(kSpecialStatMedals, "TO_TOTAL_MEDALS",
                   calculators.createDataSource(kEarnedGoldMedalCountToken, kDataSourceTypeFamily));
    setSpecialStat(kSpecialStatAchievements, "TO_TOTAL_ACHIEVE",
                   calculators.createDataSource(kAchievementsEarnedCountToken, kDataSourceTypeFamily));
}

ZKURefCountedConstPtr<IZKPropertyMap> QXExhibitStatSource::getStatData() const
{
    // Nothing is kept between calls, so the answer follows the setting that is current at the
    // time.
    return mSetting.getIndirectData(kStatResourceToken);
}
