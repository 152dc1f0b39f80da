/*
 * Allocates a targeted sender with the inherited handler and leaves the rest to the base class's
 * fill.
 */
#include "property/convert/ZKTargetedMessageSenderFromPrimitiveFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "property/convert/ZKATargetedMessageSender.h"

ZKPropertyValue* ZKTargetedMessageSenderFromPrimitiveFactory::create(eAllocBucket bucket,
                                                                     ZKPropertyValue const& value) const
{
    // The object goes into the caller's bucket, while its template argument stays 13 for every
    // request.
    return fill(bucket, value,
                new (bucket) ZKATargetedMessageSender<static_cast<eAllocBucket>(13)>(getHandler()));
}
