/*
 * Multiplies two numbers of type T and writes the product to a tracker variable. Keys and fallback
 * operands are read from the description once, at construction; operate combines them with the
 * incoming map and the tracker, logs the step and returns the map it was given, so this step does
 * not itself stop a chain.
 */
#pragma once
#include "logic/gamestate/IZKAGameStateOperatorLogger.h"
#include "logic/gamestate/IZKGameStateOperatorComponent.h"
#include "logic/gamestate/IZKGameStateTracker.h"
#include "logic/gamestate/ZKAOperatorArithmetic.h"
#include "logic/gamestate/ZKAOperatorComponentFactoryOf.h"
#include "logic/gamestate/ZKAOperatorValueKeys.h"

// Stores multiplicand x coefficient in the variable under "KeyToSet": the coefficient is the
// flowing map's T under "CoefficientKey" (else configured), the multiplicand the variable under
// "MultiplicandKey" (else configured). An int product saturates at the ends of the 32-bit range.
template <class T> class ZKAMultiplyValueOperatorComponent final : public IZKGameStateOperatorComponent
{
public:
    static constexpr eAllocBucket kAllocBucket = kAllocBucketGeneral;
    using Keys = ZKAOperatorValueKeys<T>;

    // An operand missing from the description falls back to T(), which is 0 and not a neutral 1.
    ZKAMultiplyValueOperatorComponent(IZKPropertyMap const& description, IZKAGameStateOperatorLogger& logger,
                                      ZKAOperatorComponentServices const&)
        : mLogger(logger), mKeyToSet(description.getPropertyKey(kKeyToSetToken)),
          mCoefficientKey(description.getPropertyKey(kCoefficientKeyToken)),
          mCoefficient(description.getPropertyConst<T>(Keys::coefficient(), T())),
          mMultiplicandKey(description.getPropertyKey(kMultiplicandKeyToken)),
          mMultiplicand(description.getPropertyConst<T>(Keys::multiplicand(), T()))
    {
    }

    ZKURefCountedConstPtr<IZKPropertyMap> operate(ZKURefCountedConstPtr<IZKPropertyMap> const& map,
                                                  IZKGameStateTracker& tracker) override
    {
        // A null map is tolerated here: the configured coefficient applies, and the null is
        // returned at the end.
        T const coefficient = map ? map->getPropertyConst<T>(mCoefficientKey, mCoefficient) : mCoefficient;
        T const multiplicand = tracker.getVariable<T>(mMultiplicandKey, mMultiplicand);
        // Both factors are widened before multiplying, as widening the product would come too
        // late. For int, 100000 x 50000 gives 5000000000 in 64 bits and is stored as 2147483647;
        // -100000 x 50000 is stored as -2147483648. For float the wide type is float itself, and
        // the product passes unchanged.
        T const result = zkSaturate<T>(ZKAWideValue<T>(multiplicand) * ZKAWideValue<T>(coefficient));
        tracker.setVariable<T>(mKeyToSet, result);
        mLogger.appendMultiplyValueMessage(coefficient, mCoefficientKey, multiplicand, mMultiplicandKey,
                                           result, mKeyToSet);
        return map;
    }

private:
    // Borrowed, not owned: the logger must outlive this component.
    IZKAGameStateOperatorLogger& mLogger;
    ZKPropertyKey mKeyToSet;
    ZKPropertyKey mCoefficientKey;
    T mCoefficient;
    ZKPropertyKey mMultiplicandKey;
    T mMultiplicand;
};

template <class T>
using ZKAMultiplyValueOperatorComponentFactory =
    ZKAOperatorComponentFactoryOf<ZKAMultiplyValueOperatorComponent<T>>;
