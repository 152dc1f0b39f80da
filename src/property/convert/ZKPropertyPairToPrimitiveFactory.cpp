/*
 * Runs the shared pair conversion with the to-primitive factories; the type mapper is held by
 * reference and must outlive this factory.
 */
#include "property/convert/ZKPropertyPairToPrimitiveFactory.h"

#include "property/convert/ZKPropertyPairConverter.h"

ZKPropertyValue* ZKPropertyPairToPrimitiveFactory::create(eAllocBucket bucket,
                                                          ZKPropertyValue const& value) const
{
    return convertPropertyPair(bucket, value, mTypeMapper);
}
