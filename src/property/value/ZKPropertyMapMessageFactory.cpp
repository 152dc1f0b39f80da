/*
 * Allocates a message in the requested bucket and moves the caller's map reference into it, so
 * message and caller's other references share one map.
 */
#include "property/value/ZKPropertyMapMessageFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <utility>

ZKPropertyMapMessage*
ZKPropertyMapMessageFactory::createPropertyMapMessage(eAllocBucket bucket, unsigned int typeId,
                                                      ZKURefCountedPtr<IZKPropertyMap> map) const
{
    return new (bucket) ZKPropertyMapMessage(typeId, std::move(map));
}
