/*
 * Builds a property copier from a vector of maps, one source and destination pair per map. A value
 * holding no vector gives null, while an empty vector gives a copier without pairs.
 */
#include "property/convert/ZKPropCopierFromPrimitiveFactory.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/ZKSelectPropertyCopier.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* ZKPropCopierFromPrimitiveFactory::create(eAllocBucket bucket,
                                                          ZKPropertyValue const& value) const
{
    auto const* vector = value.tryGet<ZKURefCountedPtr<IZKPropertyVector>>();
    if (vector == nullptr || !*vector)
    {
        return nullptr;
    }
    // The counted pointer owns the copier from the start, so it is released on whichever path the
    // method leaves.
    ZKURefCountedPtr<ZKSelectPropertyCopier> const copier(new (bucket) ZKSelectPropertyCopier);
    if (!copier)
    {
        return nullptr;
    }
    for (PropertyTypeValuePair const& element : **vector)
    {
        auto const* map = element.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>();
        if (map == nullptr || !*map)
        {
            continue;
        }
        auto const* source = (*map)->getCheckedPointer<ZKPropertyKey>(ksourceKeyToken);
        auto const* dest = (*map)->getCheckedPointer<ZKPropertyKey>(kdestKeyToken);
        // The destination goes first, the source second. A missing key does not drop the pair: a
        // map with only "sourceKey" still adds one, with the null key as destination.
        copier->addKeyToFill(dest != nullptr ? *dest : ZKPropertyKey(),
                             source != nullptr ? *source : ZKPropertyKey());
    }
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, copier);
}
