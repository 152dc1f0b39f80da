/*
 * Writes one variable into the tracker each time a map flows through, and passes that map on
 * unchanged. The keys and the fallback value are read once, at construction; operate() then
 * chooses between the map's value and the fallback.
 */
#pragma once
#include "logic/gamestate/IZKAGameStateOperatorLogger.h"
#include "logic/gamestate/IZKGameStateOperatorComponent.h"
#include "logic/gamestate/IZKGameStateTracker.h"
#include "logic/gamestate/ZKAOperatorComponentFactoryOf.h"
#include "logic/gamestate/ZKAOperatorValueKeys.h"

// Stores the flowing map's T under "SourceKey", else the configured value, in the variable under
// "KeyToSet".
template <class T> class ZKASetValueOperatorComponent final : public IZKGameStateOperatorComponent
{
public:
    static constexpr eAllocBucket kAllocBucket = kAllocBucketGeneral;

    // Without a configured value the fallback is T(), which is 0 or false for the built-in types.
    ZKASetValueOperatorComponent(IZKPropertyMap const& description, IZKAGameStateOperatorLogger& logger,
                                 ZKAOperatorComponentServices const&)
        : mLogger(logger), mKeyToSet(description.getPropertyKey(kKeyToSetToken)),
          mSourceKey(description.getPropertyKey(kSourceKeyToken)),
          mValue(description.getPropertyConst<T>(ZKAOperatorValueKeys<T>::value(), T()))
    {
    }

    ZKURefCountedConstPtr<IZKPropertyMap> operate(ZKURefCountedConstPtr<IZKPropertyMap> const& map,
                                                  IZKGameStateTracker& tracker) override
    {
        // With mValue 3, a map holding 5 under mSourceKey stores 5; a null map, or one without
        // that key, stores 3.
        T const value = map ? map->getPropertyConst<T>(mSourceKey, mValue) : mValue;
        tracker.setVariable<T>(mKeyToSet, value);
        mLogger.appendSetValueMessage(mKeyToSet, value);
        return map;
    }

private:
    IZKAGameStateOperatorLogger& mLogger;
    ZKPropertyKey mKeyToSet;
    ZKPropertyKey mSourceKey;
    T mValue;
};

template <class T>
using ZKASetValueOperatorComponentFactory = ZKAOperatorComponentFactoryOf<ZKASetValueOperatorComponent<T>>;
