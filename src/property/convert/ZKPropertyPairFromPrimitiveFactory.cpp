/*
 * Runs the shared pair conversion with the from-primitive factories; the type mapper is held by
 * reference and must outlive this factory.
 */
#include "property/convert/ZKPropertyPairFromPrimitiveFactory.h"

#include "property/convert/ZKPropertyPairConverter.h"

ZKPropertyValue* ZKPropertyPairFromPrimitiveFactory::create(eAllocBucket bucket,
                                                            ZKPropertyValue const& value) const
{
    return convertPropertyPair(bucket, value, mTypeMapper);
}
