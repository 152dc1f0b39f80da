/*
 * Creates a light interpolator from a property map that gives the two light names and the period,
 * with defaults for absent entries.
 */
#include "entity/render/ZKLightInterpolatorFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "entity/render/ZKLightInterpolator.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "render/model/ZKRPropKeys.h"

ZKLightInterpolator* ZKLightInterpolatorFactory::create(IZKUMessageHandler& bus,
                                                        ZKURefCountedPtr<IZKPropertyMap> description) const
{
    ZKStringToken const empty;
    float const noPeriod = 0.0f;
    // A null description is read as an empty map, so all three values take their defaults.
    if (!description)
    {
        description = ZKPropertyMapFactory().getEmptyPropertyMap();
    }
    IZKPropertyMap const& map = *description;
    // The raw pointer goes to the caller; the factory keeps none.
    return new (kAllocBucketGeneral)
        ZKLightInterpolator(bus, map.getPropertyConst<ZKStringToken>(kStartLightNameToken, empty),
                            map.getPropertyConst<ZKStringToken>(kEndLightNameToken, empty),
                            map.getPropertyConst<float>(kInterpolationPeriodToken, noPeriod));
}
