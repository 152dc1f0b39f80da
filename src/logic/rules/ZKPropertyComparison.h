#pragma once
#include "logic/gamestate/IZKDataSourceContainer.h"
#include "logic/rules/IZKComparison.h"
#include "logic/rules/ZKArithmeticTest.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/value/IZKPropertyMap.h"

// Compares a game-state variable of one data source (on the left) with a constant, reading the
// variable afresh at each check; an absent variable reads as T's zero. A source without tracker
// fails every check.
template <class T> class ZKPropertyComparison final : public IZKComparison
{
public:
    ZKPropertyComparison(T const& constant, ZKPropertyKey const& key, eArithmeticTestType test,
                         ZKDataSourceType source, IZKDataSourceContainer const& sources)
        : mConstant(constant), mKey(key), mTest(test), mSource(source), mSources(sources)
    {
    }

    bool compare() override
    {
        ZKURefCountedConstPtr<IZKPropertyMap> const variables = mSources.getData(mSource);
        if (!variables)
        {
            return false;
        }
        static T const sZero{};
        return ZKArithmeticTest::apply(mTest, variables->getPropertyConst<T>(mKey, sZero), mConstant);
    }

private:
    T mConstant;
    ZKPropertyKey mKey;
    eArithmeticTestType mTest;
    ZKDataSourceType mSource;
    IZKDataSourceContainer const& mSources;
};
