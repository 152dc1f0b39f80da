/*
 * Runs the shared vector conversion with the to-primitive factories, starting from a
 * default-constructed vector instead of one sized from the source.
 */
#include "property/convert/ZKPropertyVectorToPrimitiveFactory.h"

#include "property/convert/ZKPropertyVectorConverter.h"

ZKPropertyValue* ZKPropertyVectorToPrimitiveFactory::create(eAllocBucket bucket,
                                                            ZKPropertyValue const& value) const
{
    return convertPropertyVector(bucket, value, mTypeMapper, false);
}
