/*
 * Reads a text into a string kept between calls and wraps it as a string token value.
 */
#include "property/binary/ZKStringTokenDeserializer.h"

#include "core/string/ZKStringToken.h"
#include "property/binary/IZKPrimitiveTypeReader.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* ZKStringTokenDeserializer::deserialize(IZKPrimitiveTypeReader& reader) const
{
    // Every call overwrites this one member, so calls on the same object must not overlap.
    reader.read(mScratch);
    return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral,
                                                                  ZKStringToken(mScratch));
}
