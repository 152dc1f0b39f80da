#include "property/convert/ZKPropertyVectorFromPrimitiveFactory.h"

#include "property/convert/ZKPropertyVectorConverter.h"

ZKPropertyValue* ZKPropertyVectorFromPrimitiveFactory::create(eAllocBucket bucket,
                                                              ZKPropertyValue const& value) const
{
    // Sized once from the source, so filling never regrows it.
    return convertPropertyVector(bucket, value, mTypeMapper, true);
}
