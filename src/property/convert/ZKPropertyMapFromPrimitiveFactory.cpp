/*
 * Converts a primitive map into a live one and puts an archetype map over it when it names
 * archetypes. The visitor converts the properties first, and expandArchetypes then reads the
 * archetype names from the converted map, so that order matters. The value overload unwraps the
 * map, runs the same path with an empty name and wraps the result.
 */
#include "property/convert/ZKPropertyMapFromPrimitiveFactory.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKStaticUnicodeString.h"
#include "core/string/ZKString.h"
#include "property/cache/ZKArchetypePropertyMap.h"
#include "property/convert/ZKArchetypeCollector.h"
#include "property/convert/ZKPayload.h"
#include "property/convert/ZKPropertyMapConverter.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"

namespace
{
// The fixed buffer an "Archetype" text is copied into.
constexpr unsigned long kArchetypeBufferUnits = 256;
} // namespace

IZKPropertyMap* ZKPropertyMapFromPrimitiveFactory::create(IZKPropertyMap const& primitive,
                                                          ZKUResourceName const& name,
                                                          eAllocBucket bucket) const
{
    IZKPropertyMap* const map = ZKPropertyMapFactory().createPropertyMap(name, bucket);
    if (map == nullptr)
    {
        return nullptr;
    }
    // Reserves for the full source size, an upper bound, since properties without a factory are
    // dropped.
    map->reserve(primitive.size());
    ZKPropertyMapConverter<IZKPropertyValueFromPrimitiveFactory> converter(*map, bucket, mKeyMapper);
    primitive.acceptPropertyVisitor(converter);
    return expandArchetypes(map, name, bucket);
}

IZKPropertyMap* ZKPropertyMapFromPrimitiveFactory::expandArchetypes(IZKPropertyMap* map,
                                                                    ZKUResourceName const& name,
                                                                    eAllocBucket bucket) const
{
    // These are the converted types: the single name is a string token and the list a property
    // vector. A name held in another form is not seen here.
    ZKStringToken const* const single = getPayload<ZKStringToken>((*map)[kArchetypeToken]);
    auto const* const list = getPayload<ZKURefCountedPtr<IZKPropertyVector>>((*map)[kArchetypeListToken]);
    bool const hasList = list != nullptr && *list;
    if (single == nullptr && !hasList)
    {
        return map;
    }
    auto* const archetypes = new (bucket) ZKArchetypePropertyMap(name, map);
    // Without memory for the archetype map, the converted map is returned alone, without its
    // archetypes.
    if (archetypes == nullptr)
    {
        return map;
    }
    ZKArchetypeCollector collector(*archetypes, mResources, mErrors);
    if (single != nullptr)
    {
        // The limit is strict: a name of 255 characters is accepted, one of 256 is reported and
        // left out. The list below is still collected after a refusal.
        if (single->getStr().length() < kArchetypeBufferUnits)
        {
            ZKStaticUnicodeString<kArchetypeBufferUnits> wide;
            wide.convert(single->getStr().c_str());
            collector.addArchetype(wide);
        }
        else
        {
            ZKString message;
            message.printf("An archetype name of %lu characters is refused: at most %lu fit.",
                           single->getStr().length(), kArchetypeBufferUnits - 1);
            mErrors.report(message.c_str());
        }
    }
    if (hasList)
    {
        // The single archetype is added before the list, so the count includes it: one already
        // collected and three in the list reserve four.
        archetypes->reserveArchetypes(archetypes->getNumArchetypes() + (*list)->size());
        (*list)->acceptPropertyVisitor(collector);
    }
    return archetypes;
}

ZKPropertyValue* ZKPropertyMapFromPrimitiveFactory::create(eAllocBucket bucket,
                                                           ZKPropertyValue const& value) const
{
    auto const* const primitive = getPayload<ZKURefCountedPtr<IZKPropertyMap>>(value);
    if (primitive == nullptr || !*primitive)
    {
        return nullptr;
    }
    // The map comes back without a reference, so it is taken into a counted pointer at once.
    ZKURefCountedPtr<IZKPropertyMap> const live(create(**primitive, ZKUResourceName(), bucket));
    return live ? ZKPropertyValueFactory::private_create_calledFromMacro(bucket, live) : nullptr;
}
