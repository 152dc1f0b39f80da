/*
 * Fills a mapper with a newly allocated serializer for each serializable type named here. Vectors
 * and pairs receive the mapper itself, and maps receive the property serializer, so nested values
 * find their serializers during writing. What is registered here must agree with
 * ZKPropertyValueDeserializerRegistrar, type by type, for the data to read back.
 */
#include "property/binary/ZKPropertyValueSerializerRegistrar.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "property/binary/ZKBinaryRawSerializer.h"
#include "property/binary/ZKEnumeratedValueSerializer.h"
#include "property/binary/ZKGetStrSerializer.h"
#include "property/binary/ZKPrimitiveTypeSerializer.h"
#include "property/binary/ZKPropertyKeySerializer.h"
#include "property/binary/ZKPropertyMapSerializer.h"
#include "property/binary/ZKPropertyPairSerializer.h"
#include "property/binary/ZKPropertyTypeToSerializationObjectMapper.h"
#include "property/binary/ZKPropertyVectorSerializer.h"
#include "property/binary/ZKSTDVectorSerializer.h"
#include "property/value/ZKPropertyLists.h"

#include "property/binary/ZKUTransformSerializer.h"
#include "property/binary/ZKUVector2Serializer.h"
#include "property/binary/ZKUVector3Serializer.h"
#include <type_traits>

// The lists are of the one type every form of a property map holds.
static_assert(std::is_same_v<ZKSTDVectorSerializer<int, kAllocBucketGeneral>::List, ZKPropertyIntList>);
// The bucket differs between the two lists: general for int, input for float. A changed argument
// in a registration below must be changed here as well, since the checks see only the types they
// name.
static_assert(std::is_same_v<ZKSTDVectorSerializer<float, kAllocBucketInput>::List, ZKPropertyFloatList>);

void ZKPropertyValueSerializerRegistrar::registerSerializers(
    ZKPropertyTypeToSerializationObjectMapper& mapper)
{
    using namespace ZKSerializableType;
    constexpr eAllocBucket bucket = kAllocBucketGeneral;
    // A type keeps its first serializer, so adding another line for the same type has no effect on
    // lookups.
    mapper.registerSerializationObject(Bool, new (bucket) ZKPrimitiveTypeSerializer<bool>);
    mapper.registerSerializationObject(Int, new (bucket) ZKPrimitiveTypeSerializer<int>);
    mapper.registerSerializationObject(UnsignedInt, new (bucket) ZKPrimitiveTypeSerializer<unsigned int>);
    mapper.registerSerializationObject(Float, new (bucket) ZKPrimitiveTypeSerializer<float>);
    mapper.registerSerializationObject(Vector2, new (bucket) ZKUVector2Serializer);
    mapper.registerSerializationObject(Vector3, new (bucket) ZKUVector3Serializer);
    mapper.registerSerializationObject(Transform, new (bucket) ZKUTransformSerializer);
    mapper.registerSerializationObject(IntList, new (bucket) ZKSTDVectorSerializer<int, kAllocBucketGeneral>);
    mapper.registerSerializationObject(FloatList,
                                       new (bucket) ZKSTDVectorSerializer<float, kAllocBucketInput>);
    mapper.registerSerializationObject(String, new (bucket) ZKPrimitiveTypeSerializer<ZKString>);
    mapper.registerSerializationObject(StringToken, new (bucket) ZKGetStrSerializer<ZKStringToken>);
    mapper.registerSerializationObject(UnicodeString,
                                       new (bucket) ZKPrimitiveTypeSerializer<ZKUnicodeString>);
    mapper.registerSerializationObject(UnicodeStringToken,
                                       new (bucket) ZKGetStrSerializer<ZKUnicodeStringToken>);
    // The vector serializer refers back to the mapper that owns it, and consults it only when a
    // vector is written. Types registered further down are therefore found too, as long as the
    // mapper is not moved.
    mapper.registerSerializationObject(PropertyVector,
                                       new (bucket) ZKPropertyVectorSerializer(mapper, mErrors));
    // A nested map's entries take the same route as the root map's: looked up by key and reported
    // by name when left out.
    mapper.registerSerializationObject(PropertyMap,
                                       new (bucket) ZKPropertyMapSerializer(mPropertySerializer));
    // Like the vector serializer, this one also keeps mErrors, so the error handler must live as
    // long as the mapper's serializers are used.
    mapper.registerSerializationObject(PropertyPair, new (bucket) ZKPropertyPairSerializer(mapper, mErrors));
    // The reading side takes Enum as a ZKString, so this serializer and the reader must agree on a
    // text form.
    mapper.registerSerializationObject(Enum, new (bucket) ZKEnumeratedValueSerializer<ZKPropertyType>);
    // PropertyKey is likewise read back as a ZKString, not as a key.
    mapper.registerSerializationObject(PropertyKey, new (bucket) ZKPropertyKeySerializer);
    mapper.registerSerializationObject(Raw, new (bucket) ZKBinaryRawSerializer);
}
