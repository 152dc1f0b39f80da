#pragma once
#include "logic/gamestate/IZKGameStateOperatorComponent.h"
#include "logic/gamestate/ZKAOperatorComponentFactoryOf.h"

// Appends a copy of the flowing map's value under "PropertyKey" (typed by that key's declared type)
// to the list variable under "ListKey", duplicates included. A missing list is created first and
// that creation is reported; the append itself is not. Passes the incoming map on.
class ZKAAddToListOperatorComponent final : public IZKGameStateOperatorComponent
{
public:
    static constexpr eAllocBucket kAllocBucket = kAllocBucketGeneral;

    ZKAAddToListOperatorComponent(IZKPropertyMap const& description, IZKAGameStateOperatorLogger& logger,
                                  ZKAOperatorComponentServices const& services);

    ZKURefCountedConstPtr<IZKPropertyMap> operate(ZKURefCountedConstPtr<IZKPropertyMap> const& map,
                                                  IZKGameStateTracker& tracker) override;

private:
    IZKAGameStateOperatorLogger& mLogger;
    ZKPropertyKey mListKey;
    ZKPropertyKey mPropertyKey;
    ZKPropertyType mElementType;
};

using ZKAAddToListOperatorComponentFactory = ZKAOperatorComponentFactoryOf<ZKAAddToListOperatorComponent>;
