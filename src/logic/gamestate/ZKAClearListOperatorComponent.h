#pragma once
#include "logic/gamestate/IZKGameStateOperatorComponent.h"
#include "logic/gamestate/ZKAOperatorComponentFactoryOf.h"

// Replaces the list variable under "ListKey" by a new empty list (creating it when absent) and
// reports the change. Passes the incoming map on.
class ZKAClearListOperatorComponent final : public IZKGameStateOperatorComponent
{
public:
    static constexpr eAllocBucket kAllocBucket = kAllocBucketGeneral;

    ZKAClearListOperatorComponent(IZKPropertyMap const& description, IZKAGameStateOperatorLogger& logger,
                                  ZKAOperatorComponentServices const& services);

    ZKURefCountedConstPtr<IZKPropertyMap> operate(ZKURefCountedConstPtr<IZKPropertyMap> const& map,
                                                  IZKGameStateTracker& tracker) override;
    // A new empty list stored under key in the tracker's variables, reported; false without memory.
    static bool storeNewList(IZKGameStateTracker& tracker, ZKPropertyKey const& key);

private:
    IZKAGameStateOperatorLogger& mLogger;
    ZKPropertyKey mListKey;
};

using ZKAClearListOperatorComponentFactory = ZKAOperatorComponentFactoryOf<ZKAClearListOperatorComponent>;
