#pragma once
#include "logic/gamestate/IZKGameStateOperatorComponent.h"
#include "logic/gamestate/ZKAOperatorComponentFactoryOf.h"

// Passes the incoming map on when it holds every property of the expected "PropertyMapValue" with
// an equal value; further properties do not matter, and an empty expectation matches every map.
class ZKACompareDataOperatorComponent final : public IZKGameStateOperatorComponent
{
public:
    static constexpr eAllocBucket kAllocBucket = kAllocBucketGeneral;

    ZKACompareDataOperatorComponent(IZKPropertyMap const& description, IZKAGameStateOperatorLogger& logger,
                                    ZKAOperatorComponentServices const& services);

    ZKURefCountedConstPtr<IZKPropertyMap> operate(ZKURefCountedConstPtr<IZKPropertyMap> const& map,
                                                  IZKGameStateTracker& tracker) override;

private:
    IZKAGameStateOperatorLogger& mLogger;
    ZKURefCountedConstPtr<IZKPropertyMap> mExpected;
};

using ZKACompareDataOperatorComponentFactory = ZKAOperatorComponentFactoryOf<ZKACompareDataOperatorComponent>;
