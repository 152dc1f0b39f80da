/*
 * Builds the calculators that write statistics texts, supplying each with the services it reads
 * from. Every method returns a new object that the caller must take over, and an allocation that
 * fails can give null. A rational calculator is put together from two others made beforehand and
 * then owns them.
 */
#include "game/setting/economy/QXStatCalculatorFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/setting/economy/QXConstantStatCalculator.h"
#include "game/setting/economy/QXDataSourceStatCalculator.h"
#include "game/setting/economy/QXPlayTimeStatCalculator.h"
#include "game/setting/economy/QXRationalStatCalculator.h"
#include "game/setting/economy/QXTaskCountStatCalculator.h"
#include "game/tools/QXLockedObjectCount.h"
#include "logic/progress/ZKAUnlockManager.h"

IQXStatCalculator* QXStatCalculatorFactory::createTotalPlayTime() const
{
    return new (kAllocBucketGeneral) QXPlayTimeStatCalculator(mServices.playTime, mServices.formatter, true);
}

IQXStatCalculator* QXStatCalculatorFactory::createSessionPlayTime() const
{
    return new (kAllocBucketGeneral) QXPlayTimeStatCalculator(mServices.playTime, mServices.formatter, false);
}

IQXStatCalculator* QXStatCalculatorFactory::createDataSource(ZKPropertyKey const& key, ZKDataSourceType source) const
{
    return new (kAllocBucketGeneral) QXDataSourceStatCalculator(mServices.dataSources, key, source);
}

IQXStatCalculator* QXStatCalculatorFactory::createTaskCount(ZKIdentifier const& tag) const
{
    return new (kAllocBucketGeneral) QXTaskCountStatCalculator(mServices.tasks, tag);
}

IQXStatCalculator* QXStatCalculatorFactory::createRational(IQXStatCalculator* numerator,
                                                           IQXStatCalculator* denominator) const
{
    // Both parts are taken over even on failure, so a caller can pass two create calls straight in
    // and check just the result. Deleting the null one does nothing.
    if (numerator == nullptr || denominator == nullptr)
    {
        delete numerator;
        delete denominator;
        return nullptr;
    }
    IQXStatCalculator* const rational = new (kAllocBucketGeneral) QXRationalStatCalculator(numerator, denominator);
    if (rational == nullptr)
    {
        // The constructor that would have taken the parts never ran, so they are still to be freed
        // here.
        delete numerator;
        delete denominator;
    }
    return rational;
}

IQXStatCalculator* QXStatCalculatorFactory::createUnlockableCount() const
{
    // The unlock manager fills the counter now and the calculator receives the finished number, so
    // unlocks made afterwards do not change it; a current figure needs a new calculator.
    QXLockedObjectCount locked;
    mServices.unlocks.outputUnlockables(locked);
    return new (kAllocBucketGeneral) QXConstantStatCalculator(locked.getLockedCount());
}
