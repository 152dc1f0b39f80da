#pragma once
#include "property/keys/ZKDataSourceType.h"

class IQXStatCalculator;
class IZKDataSourceContainer;
class IZKPlayTime;
class IZKTaskSource;
class IZKTimeFormatter;
class ZKAUnlockManager;
class ZKIdentifier;
class ZKPropertyKey;

// Makes the calculators of the statistics; each is owned by the caller.
class QXStatCalculatorFactory
{
public:
    struct Services
    {
        IZKPlayTime const& playTime;
        IZKTimeFormatter const& formatter;
        IZKDataSourceContainer const& dataSources;
        IZKTaskSource const& tasks;
        ZKAUnlockManager const& unlocks;
    };

    explicit QXStatCalculatorFactory(Services const& services) : mServices(services) {}

    IQXStatCalculator* createTotalPlayTime() const;
    IQXStatCalculator* createSessionPlayTime() const;
    IQXStatCalculator* createDataSource(ZKPropertyKey const& key, ZKDataSourceType source) const;
    IQXStatCalculator* createTaskCount(ZKIdentifier const& tag) const;
    // Owns both parts; null, and both freed, when no memory could be had.
    IQXStatCalculator* createRational(IQXStatCalculator* numerator, IQXStatCalculator* denominator) const;
    // The unlockables still locked now, counted once.
    IQXStatCalculator* createUnlockableCount() const;

    IZKDataSourceContainer const& getDataSources() const { return mServices.dataSources; }

private:
    Services mServices;
};
