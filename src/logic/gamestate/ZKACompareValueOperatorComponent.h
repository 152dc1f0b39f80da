/*
 * Tests one number of the flowing map against a constant fixed at construction and passes the map
 * on or stops it with null. The tracker is not used, so the result depends only on the map and the
 * configuration. One template serves several number types, and T decides how the comparison
 * behaves.
 */
#pragma once
#include "logic/gamestate/IZKAGameStateOperatorLogger.h"
#include "logic/gamestate/IZKGameStateOperatorComponent.h"
#include "logic/gamestate/ZKAOperatorComponentFactoryOf.h"
#include "logic/gamestate/ZKAOperatorValueKeys.h"
#include "resource/eArithmeticTestType.h"

// Passes the incoming map on when its T under "PropertyKey" (0 when absent) passes the
// "ArithmeticTestType" (default Equal) against the constant: signed for int, unsigned for
// unsigned int, IEEE for float. An unknown test fails.
template <class T> class ZKACompareValueOperatorComponent final : public IZKGameStateOperatorComponent
{
public:
    static constexpr eAllocBucket kAllocBucket = kAllocBucketLoading;

    // A missing constant becomes 0, as does a missing value in operate, so with the default test a
    // map lacking the key passes against an unset constant.
    ZKACompareValueOperatorComponent(IZKPropertyMap const& description, IZKAGameStateOperatorLogger& logger,
                                     ZKAOperatorComponentServices const&)
        : mLogger(logger), mKey(description.getPropertyKey(kPropertyKeyToken)),
          mConstant(description.getPropertyConst<T>(ZKAOperatorValueKeys<T>::value(), T())),
          mTest(description.getPropertyConst<eArithmeticTestType>(kArithmeticTestTypeToken, kTestEqual))
    {
    }

    ZKURefCountedConstPtr<IZKPropertyMap> operate(ZKURefCountedConstPtr<IZKPropertyMap> const& map,
                                                  IZKGameStateTracker&) override
    {
        if (!map)
        {
            return nullptr;
        }
        T const value = map->getPropertyConst<T>(mKey, T());
        // Logged ahead of the test, so passing and failing maps both leave a message.
        mLogger.appendCompareValueMessage(mKey, mConstant, value);
        return passes(value) ? map : nullptr;
    }

private:
    // T decides the outcome at the edges: as int, -1 is less than 0, while the same bits as a
    // 32-bit unsigned int are 4294967295 and are not. A float NaN fails each test except
    // kTestNotEqual.
    bool passes(T value) const
    {
        switch (mTest)
        {
        case kTestLessThan:
            return value < mConstant;
        case kTestLessThanOrEqual:
            return value <= mConstant;
        case kTestEqual:
            return value == mConstant;
        case kTestGreaterThanOrEqual:
            return value >= mConstant;
        case kTestGreaterThan:
            return value > mConstant;
        case kTestNotEqual:
            return value != mConstant;
        }
        // Reached when the configured number matches none of the cases above.
        return false;
    }

    IZKAGameStateOperatorLogger& mLogger;
    ZKPropertyKey mKey;
    T mConstant;
    eArithmeticTestType mTest;
};

template <class T>
using ZKACompareValueOperatorComponentFactory =
    ZKAOperatorComponentFactoryOf<ZKACompareValueOperatorComponent<T>>;
