/*
 * Fills all five special stats during construction, so the base class can output them without
 * further setup. Play time and hearts are single calculators; the other three pair an earned count
 * with a total. The listed stats come from the stored map, which the base class fetches through
 * getStatData.
 */
#include "game/setting/economy/QXZooStatSource.h"

#include "game/app/registry/QXPropKeys.h"
#include "game/setting/economy/QXStatCalculatorFactory.h"
#include "property/keys/ZKPropKeys.h"

QXZooStatSource::QXZooStatSource(QXStatCalculatorFactory const& calculators,
                                 ZKURefCountedConstPtr<IZKPropertyMap> statData, IZKErrorHandler& errors)
    : QXStatSource(calculators, errors), mStatData(std::move(statData))
{
    setSpecialStat(kSpecialStatPlayTime, "TO_TOTAL_PLAYTIME", calculators.createTotalPlayTime());
    setSpecialStat(kSpecialStatHearts, "TO_TOTAL_HEARTS",
                   calculators.createDataSource(kHeartsEarnedCountToken, kDataSourceTypeGlobal));
    // Ownership passes inward: createRational takes both parts, and setSpecialStat takes the
    // result. If createRational returns null, the stat stays unset.
    setSpecialStat(kSpecialStatUnlocks, "TO_TOTAL_UNLOCKS",
                   calculators.createRational(calculators.createDataSource(kUnlockCountToken, kDataSourceTypeGlobal),
                                              calculators.createUnlockableCount()));
    // Gold medals earned are set against the number of tasks tagged "Challenge".
    setSpecialStat(
        kSpecialStatMedals, "TO_TOTAL_MEDALS",
        calculators.createRational(calculators.createDataSource(kEarnedGoldMedalCountToken, kDataSourceTypeGlobal),
                                   calculators.createTaskCount(ZKIdentifier(ZKStringToken("Challenge")))));
    setSpecialStat(
        kSpecialStatAchievements, "TO_TOTAL_ACHIEVE",
        calculators.createRational(calculators.createDataSource(kAchievementsEarnedCountToken, kDataSourceTypeGlobal),
                                   calculators.createTaskCount(ZKIdentifier(ZKStringToken("Achievement")))));
}
