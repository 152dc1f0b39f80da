#pragma once
#include "logic/gamestate/IZKGameStateOperatorComponent.h"
#include "logic/gamestate/ZKAOperatorComponentFactoryOf.h"

// Passes on another map found under "PropertyKey", by the key's declared type: a nested map, or the
// instance map of the entity that an entity pointer or a handle names. Null when there is none
// (a deleted entity among them) or the key has another type.
class ZKASelectMapOperatorComponent final : public IZKGameStateOperatorComponent
{
public:
    static constexpr eAllocBucket kAllocBucket = kAllocBucketGeneral;

    ZKASelectMapOperatorComponent(IZKPropertyMap const& description, IZKAGameStateOperatorLogger& logger,
                                  ZKAOperatorComponentServices const& services);

    ZKURefCountedConstPtr<IZKPropertyMap> operate(ZKURefCountedConstPtr<IZKPropertyMap> const& map,
                                                  IZKGameStateTracker& tracker) override;

private:
    ZKURefCountedConstPtr<IZKPropertyMap> select(IZKPropertyMap const& map) const;

    IZKAGameStateOperatorLogger& mLogger;
    ZKPropertyKey mKey;
    ZKPropertyType mType;
};

using ZKASelectMapOperatorComponentFactory = ZKAOperatorComponentFactoryOf<ZKASelectMapOperatorComponent>;
