/*
 * Compares one variable from each of two data sources, fetching both sources' data anew at every
 * check. The keys, test and source types are fixed at construction, and the container is held by
 * reference, so it has to outlive the comparison.
 */
#pragma once
#include "logic/gamestate/IZKDataSourceContainer.h"
#include "logic/rules/IZKComparison.h"
#include "logic/rules/ZKArithmeticTest.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/value/IZKPropertyMap.h"

// Compares two game-state variables, each of its own data source, the left one on the left; an
// absent variable counts as 0. A source without tracker fails every check.
template <class T> class ZKGameStatePropertyComparison final : public IZKComparison
{
public:
    ZKGameStatePropertyComparison(ZKPropertyKey const& left, ZKPropertyKey const& right,
                                  eArithmeticTestType test, ZKDataSourceType leftSource,
                                  ZKDataSourceType rightSource, IZKDataSourceContainer const& sources)
        : mLeft(left), mRight(right), mTest(test), mLeftSource(leftSource), mRightSource(rightSource),
          mSources(sources)
    {
    }

    bool compare() override
    {
        // These counted pointers keep both maps alive while values are read from them.
        ZKURefCountedConstPtr<IZKPropertyMap> const left = mSources.getData(mLeftSource);
        ZKURefCountedConstPtr<IZKPropertyMap> const right = mSources.getData(mRightSource);
        // One missing side is enough to fail, whatever the test, even not-equal.
        if (!left || !right)
        {
            return false;
        }
        // Value-initialized, so 0 for number types: a left value of 5 against an absent right
        // variable passes a greater-than test.
        static T const sZero{};
        return ZKArithmeticTest::apply(mTest, left->getPropertyConst<T>(mLeft, sZero),
                                       right->getPropertyConst<T>(mRight, sZero));
    }

private:
    ZKPropertyKey mLeft;
    ZKPropertyKey mRight;
    eArithmeticTestType mTest;
    ZKDataSourceType mLeftSource;
    ZKDataSourceType mRightSource;
    IZKDataSourceContainer const& mSources;
};
