/*
 * Acts as a filter on the flowing map: the result is either the same map or null, and the tracker
 * is neither read nor changed.
 */
#pragma once
#include "logic/gamestate/IZKGameStateOperatorComponent.h"
#include "logic/gamestate/ZKAOperatorComponentFactoryOf.h"
#include "property/keys/ZKPropKeys.h"

// Passes the incoming map on when it holds a value under "PropertyKey".
class ZKAHasPropertyOperatorComponent final : public IZKGameStateOperatorComponent
{
public:
    static constexpr eAllocBucket kAllocBucket = kAllocBucketGeneral;

    // The logger and services go unused; the parameters match those of
    // ZKADivideValueOperatorComponent, which is built through the same factory template.
    ZKAHasPropertyOperatorComponent(IZKPropertyMap const& description, IZKAGameStateOperatorLogger&,
                                    ZKAOperatorComponentServices const&)
        : mKey(description.getPropertyKey(kPropertyKeyToken))
    {
    }

    ZKURefCountedConstPtr<IZKPropertyMap> operate(ZKURefCountedConstPtr<IZKPropertyMap> const& map,
                                                  IZKGameStateTracker&) override
    {
        // The null test must come first, as the map is dereferenced next. Only the presence of a
        // value counts, not its type or content.
        return map && (*map)[mKey].getBaseValue() != nullptr ? map : nullptr;
    }

private:
    ZKPropertyKey mKey;
};

using ZKAHasPropertyOperatorComponentFactory = ZKAOperatorComponentFactoryOf<ZKAHasPropertyOperatorComponent>;
