/*
 * Layers a loaded map over the archetypes it names, looking each one up in the property-map cache.
 * A lookup may load another description and expand that one too, so the call can recurse. The
 * result is the given map or a new map holding a reference to it.
 */
#include "property/cache/ZKArchetypeExpander.h"

#include "core/string/ZKStringToken.h"
#include "property/cache/IZKUPropertyMapCache.h"
#include "property/cache/ZKArchetypePropertyMap.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"

IZKPropertyMap* ZKArchetypeExpander::expandArchetypes(IZKPropertyMap* map, ZKUResourceName const& name)
{
    if (map == nullptr)
    {
        return nullptr;
    }
    ZKPropertyValue const& single = (*map)[kArchetypeToken];
    // Read through the checked conversions: a file may give these keys another type.
    ZKStringToken const archetype = static_cast<ZKStringToken>(single);
    ZKURefCountedPtr<IZKPropertyVector> const list =
        static_cast<ZKURefCountedPtr<IZKPropertyVector>>((*map)[kArchetypeListToken]);
    bool const hasSingle = single.getBaseValue() != nullptr;
    // An empty list counts as no list, so such a map is returned without a wrapper.
    if (!hasSingle && (!list || list->size() == 0))
    {
        return map;
    }
    auto* const expanded = new (kAllocBucketGeneral) ZKArchetypePropertyMap(name, map);
    if (expanded == nullptr)
    {
        return map;
    }
    // The single archetype is added before the listed ones, so its properties win over theirs.
    if (hasSingle)
    {
        expanded->addArchetype(mCache.findDescription(archetype));
    }
    if (list)
    {
        // This is an upper bound: elements of another type and archetypes that are not found add
        // nothing.
        expanded->reserveArchetypes(expanded->getNumArchetypes() + list->size());
        for (PropertyTypeValuePair const& element : *list)
        {
            if (element.type == kPropertyType_unicodestring)
            {
                expanded->addArchetype(
                    mCache.findDescription(ZKUnicodeStringToken(element.value->get<ZKUnicodeString>())));
            }
        }
    }
    return expanded;
}
