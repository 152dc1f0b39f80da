/*
 * Builds a targeted sender from the value's inner map, which supplies both the message and,
 * optionally, the key to find the target by.
 */
#include "property/convert/ZKTargetedPropertyMapMessageSenderFromPrimitiveFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/ZKATargetedPropertyMapMessageSender.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKPropertyValue*
ZKTargetedPropertyMapMessageSenderFromPrimitiveFactory::create(eAllocBucket bucket,
                                                               ZKPropertyValue const& value) const
{
    IZKPropertyMap* const inner = findInnerMapWithMessage(value);
    if (inner == nullptr)
    {
        return nullptr;
    }
    // The key is optional: an inner map holding some key K gives a sender built with K, one
    // without gives a sender built with kGUIDToken.
    ZKPropertyKey const* key = inner->getCheckedPointer<ZKPropertyKey>(kPropertyKeyToken);
    return createFromPropMap(
        bucket, *inner,
        new (bucket) ZKATargetedPropertyMapMessageSender(getHandler(), key != nullptr ? *key : kGUIDToken));
}
