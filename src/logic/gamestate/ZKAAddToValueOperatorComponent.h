#pragma once
#include "logic/gamestate/IZKAGameStateOperatorLogger.h"
#include "logic/gamestate/IZKGameStateOperatorComponent.h"
#include "logic/gamestate/IZKGameStateTracker.h"
#include "logic/gamestate/ZKAOperatorArithmetic.h"
#include "logic/gamestate/ZKAOperatorComponentFactoryOf.h"
#include "logic/gamestate/ZKAOperatorValueKeys.h"

// Adds the increment (the flowing map's T under "IncrementKey", else the configured value) to the
// variable under "PropertyKey" (0 when absent) and stores the sum clamped to the inclusive bounds,
// the upper one first. The write is reported also when the value stays the same. Int sums are
// taken in 64 bits, so they clamp instead of wrapping.
template <class T> class ZKAAddToValueOperatorComponent final : public IZKGameStateOperatorComponent
{
public:
    static constexpr eAllocBucket kAllocBucket = kAllocBucketGeneral;
    using Keys = ZKAOperatorValueKeys<T>;

    ZKAAddToValueOperatorComponent(IZKPropertyMap const& description, IZKAGameStateOperatorLogger& logger,
                                   ZKAOperatorComponentServices const&)
        : mLogger(logger), mKey(description.getPropertyKey(kPropertyKeyToken)),
          mIncrementKey(description.getPropertyKey(kIncrementKeyToken)),
          mIncrement(description.getPropertyConst<T>(Keys::value(), T())),
          mMinimum(description.getPropertyConst<T>(Keys::minimum(), Keys::kDefaultMinimum)),
          mMaximum(description.getPropertyConst<T>(Keys::maximum(), Keys::kDefaultMaximum))
    {
    }

    ZKURefCountedConstPtr<IZKPropertyMap> operate(ZKURefCountedConstPtr<IZKPropertyMap> const& map,
                                                  IZKGameStateTracker& tracker) override
    {
        T const increment = map ? map->getPropertyConst<T>(mIncrementKey, mIncrement) : mIncrement;
        T const old = tracker.getVariable<T>(mKey, T());
        ZKAWideValue<T> sum = ZKAWideValue<T>(old) + ZKAWideValue<T>(increment);
        if (!(sum < ZKAWideValue<T>(mMaximum)))
        {
            sum = mMaximum;
        }
        if (!(ZKAWideValue<T>(mMinimum) < sum))
        {
            sum = mMinimum;
        }
        tracker.setVariable<T>(mKey, static_cast<T>(sum));
        mLogger.appendAddToValueMessage(increment, mKey, old, static_cast<T>(sum));
        return map;
    }

private:
    IZKAGameStateOperatorLogger& mLogger;
    ZKPropertyKey mKey;
    ZKPropertyKey mIncrementKey;
    T mIncrement;
    T mMinimum;
    T mMaximum;
};

template <class T>
using ZKAAddToValueOperatorComponentFactory =
    ZKAOperatorComponentFactoryOf<ZKAAddToValueOperatorComponent<T>>;
