/*
 * Chains two converters, feeding the first one's result to the second.
 */
#include "property/convert/ZKPreloadFromPrimitiveFactory.h"

#include "property/value/ZKPropertyValue.h"

#include <memory>

ZKPropertyValue* ZKPreloadFromPrimitiveFactory::create(eAllocBucket bucket,
                                                       ZKPropertyValue const& value) const
{
    // Destroyed on return, so the second factory must hold its own reference to whatever it keeps
    // from the container.
    std::unique_ptr<ZKPropertyValue> const container(mFirst.create(bucket, value));
    if (!container || mpSecond == nullptr)
    {
        return nullptr;
    }
    return mpSecond->create(bucket, *container);
}
