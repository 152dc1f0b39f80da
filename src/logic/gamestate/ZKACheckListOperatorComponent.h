#pragma once
#include "logic/gamestate/IZKGameStateOperatorComponent.h"
#include "logic/gamestate/ZKAOperatorComponentFactoryOf.h"

// Passes the incoming map on when the list variable under "ListKey" holds a value equal to the
// flowing map's value under "PropertyKey"; null when it does not or there is no list.
class ZKACheckListOperatorComponent final : public IZKGameStateOperatorComponent
{
public:
    static constexpr eAllocBucket kAllocBucket = kAllocBucketGeneral;

    ZKACheckListOperatorComponent(IZKPropertyMap const& description, IZKAGameStateOperatorLogger& logger,
                                  ZKAOperatorComponentServices const& services);

    ZKURefCountedConstPtr<IZKPropertyMap> operate(ZKURefCountedConstPtr<IZKPropertyMap> const& map,
                                                  IZKGameStateTracker& tracker) override;

private:
    IZKAGameStateOperatorLogger& mLogger;
    ZKPropertyKey mListKey;
    ZKPropertyKey mPropertyKey;
};

using ZKACheckListOperatorComponentFactory = ZKAOperatorComponentFactoryOf<ZKACheckListOperatorComponent>;
