/*
 * Builds an interactable property from a vector of response maps. The vector must already be
 * converted, since its maps go into the responses as they are; ZKPreloadFromPrimitiveFactory can
 * run that step first. The work sits in a static method, so it can also be called without a
 * factory object.
 */
#include "property/convert/ZKInteractableFromPrimitiveFactory.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "input/ZKInteractableEntityProperty.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* ZKInteractableFromPrimitiveFactory::create(eAllocBucket bucket,
                                                            ZKPropertyValue const& value) const
{
    return createInteractableFromPropertyVector(bucket, value);
}

ZKPropertyValue*
ZKInteractableFromPrimitiveFactory::createInteractableFromPropertyVector(eAllocBucket bucket,
                                                                         ZKPropertyValue const& vector)
{
    auto const* elements = vector.tryGet<ZKURefCountedPtr<IZKPropertyVector>>();
    // An empty vector passes this test and gives an interactable without responses; null is for a
    // missing vector or one of another type.
    if (elements == nullptr || !*elements)
    {
        return nullptr;
    }
    ZKURefCountedPtr<ZKInteractableEntityProperty> const interactable(new (bucket)
                                                                          ZKInteractableEntityProperty);
    if (!interactable)
    {
        return nullptr;
    }
    // An upper bound: a vector of map, number, map reserves three places and fills two.
    interactable->reserve((*elements)->size());
    for (PropertyTypeValuePair const& element : **elements)
    {
        auto const* map = element.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>();
        // The second test drops elements of map type whose pointer is null, which
        // ZKInteractionResponse would otherwise be given.
        if (map != nullptr && *map)
        {
            interactable->addResponse(new (bucket) ZKInteractionResponse(*map));
        }
    }
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, interactable);
}
