/*
 * Makes a targeted sender in two stages: the inherited loadDescription reads the element into a
 * map, then the factory completes a new sender from that map. Without a description nothing is
 * created.
 */
#include "property/xml/ZKPropertyLoaderXMLTargetedPropertyMapMessageSender.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/ZKATargetedPropertyMapMessageSender.h"
#include "property/convert/ZKPropMapMessageSenderFromPrimitiveFactory.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKPropertyValue* ZKPropertyLoaderXMLTargetedPropertyMapMessageSender::loadProperty(ZKUXMLNode const& node,
                                                                                   eAllocBucket bucket)
{
    ZKURefCountedPtr<IZKPropertyMap> const description = loadDescription(node, bucket);
    if (!description)
    {
        return nullptr;
    }
    // A null key is no error here, it selects kGUIDToken. The description is held until the method
    // returns, so it outlives the use of this pointer.
    ZKPropertyKey const* key = description->getCheckedPointer<ZKPropertyKey>(kPropertyKeyToken);
    return ZKPropMapMessageSenderFromPrimitiveFactory(getHandler())
        .createFromPropMap(bucket, *description,
                           new (bucket) ZKATargetedPropertyMapMessageSender(
                               getHandler(), key != nullptr ? *key : kGUIDToken));
}
