/*
 * Takes its keys and fallback operands from a description once, at construction, then does one
 * division per operate call. The divisor comes from the incoming map and the dividend from the
 * tracker, so the tracker is both source and destination. The incoming map is handed back
 * unchanged whether or not a result was written. The only state that changes between calls is the
 * flag that limits the zero-divisor report.
 */
#pragma once
#include "core/math/IZKErrorHandler.h"
#include "logic/gamestate/IZKAGameStateOperatorLogger.h"
#include "logic/gamestate/IZKGameStateOperatorComponent.h"
#include "logic/gamestate/IZKGameStateTracker.h"
#include "logic/gamestate/ZKAOperatorArithmetic.h"
#include "logic/gamestate/ZKAOperatorComponentFactoryOf.h"
#include "logic/gamestate/ZKAOperatorValueKeys.h"

#include <type_traits>
#include <utility>

// Stores dividend / divisor in the variable under "KeyToSet": the divisor is the flowing map's T
// under "DivisorKey" (else configured), the dividend the variable under "DividendKey" (else
// configured). Int division truncates toward zero and saturates (INT_MIN / -1 gives INT_MAX); an
// int divisor of 0 writes nothing and is reported the first time. Float division is IEEE.
template <class T> class ZKADivideValueOperatorComponent final : public IZKGameStateOperatorComponent
{
public:
    static constexpr eAllocBucket kAllocBucket = kAllocBucketGeneral;
    using Keys = ZKAOperatorValueKeys<T>;

    // An operand missing from the description becomes T(), so an int component with no configured
    // divisor, and none in the map either, ends up on the zero-divisor path.
    ZKADivideValueOperatorComponent(IZKPropertyMap const& description, IZKAGameStateOperatorLogger& logger,
                                    ZKAOperatorComponentServices const& services)
        : mLogger(logger), mErrors(services.errors), mKeyToSet(description.getPropertyKey(kKeyToSetToken)),
          mDivisorKey(description.getPropertyKey(kDivisorKeyToken)),
          mDivisor(description.getPropertyConst<T>(Keys::divisor(), T())),
          mDividendKey(description.getPropertyKey(kDividendKeyToken)),
          mDividend(description.getPropertyConst<T>(Keys::dividend(), T()))
    {
    }

    ZKURefCountedConstPtr<IZKPropertyMap> operate(ZKURefCountedConstPtr<IZKPropertyMap> const& map,
                                                  IZKGameStateTracker& tracker) override
    {
        T const divisor = map ? map->getPropertyConst<T>(mDivisorKey, mDivisor) : mDivisor;
        T const dividend = tracker.getVariable<T>(mDividendKey, mDividend);
        // Only integral T stops here; a float divisor of 0 goes on to the division. The early
        // return comes before both the write and the log entry.
        if (std::is_integral_v<T> && divisor == T())
        {
            reportDivisionByZero();
            return map;
        }
        // The quotient is taken in the wider type because INT_MIN / -1 does not fit an int: it is
        // 2147483648 there and is brought down to 2147483647. An ordinary case such as 7 / -2
        // gives -3.
        T const result = zkSaturate<T>(ZKAWideValue<T>(dividend) / ZKAWideValue<T>(divisor));
        // If both keys name the same variable, calls compound: with divisor 5, 100 becomes 20,
        // then 4.
        tracker.setVariable<T>(mKeyToSet, result);
        mLogger.appendDivideValueMessage(divisor, mDivisorKey, dividend, mDividendKey, result, mKeyToSet);
        return map;
    }

private:
    void reportDivisionByZero()
    {
        // The exchange reads the old flag and sets it in one step; the flag is per component, so
        // another component still makes its own first report.
        if (!std::exchange(mReported, true))
        {
            mErrors.report(
                "A DivideValueInt component was asked to divide by 0; it leaves its variable unchanged.");
        }
    }

    IZKAGameStateOperatorLogger& mLogger;
    IZKErrorHandler& mErrors;
    ZKPropertyKey mKeyToSet;
    ZKPropertyKey mDivisorKey;
    T mDivisor;
    ZKPropertyKey mDividendKey;
    T mDividend;
    bool mReported = false;
};

template <class T>
using ZKADivideValueOperatorComponentFactory =
    ZKAOperatorComponentFactoryOf<ZKADivideValueOperatorComponent<T>>;
