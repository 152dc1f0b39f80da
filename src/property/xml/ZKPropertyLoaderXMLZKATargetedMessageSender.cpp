/*
 * Differs from its base loader only in the sender it creates; the inherited fill does the rest,
 * including the null check after a failed allocation.
 */
#include "property/xml/ZKPropertyLoaderXMLZKATargetedMessageSender.h"

#include "core/memory/ZKMemoryOperators.h"
#include "property/convert/ZKATargetedMessageSender.h"

ZKPropertyValue* ZKPropertyLoaderXMLZKATargetedMessageSender::loadProperty(ZKUXMLNode const& node,
                                                                           eAllocBucket bucket)
{
    return fill(new (bucket) ZKATargetedMessageSender<static_cast<eAllocBucket>(13)>(getHandler()), node,
                bucket);
}
