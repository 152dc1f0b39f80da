/*
 * Fills a mapper with a newly allocated deserializer for each serializable type named here. Plain
 * values get self-contained objects, while vectors, pairs and maps get a way back to the other
 * deserializers so that nested data can be read. The mapper owns all of them afterwards.
 */
#include "property/binary/ZKPropertyValueDeserializerRegistrar.h"

#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "property/binary/ZKBinaryRawDeserializer.h"
#include "property/binary/ZKPrimitiveTypeDeserializer.h"
#include "property/binary/ZKPropertyMapDeserializer.h"
#include "property/binary/ZKPropertyPairDeserializer.h"
#include "property/binary/ZKPropertyTypeToDeserializationObjectMapper.h"
#include "property/binary/ZKPropertyVectorDeserializer.h"
#include "property/binary/ZKSTDVectorDeserializer.h"
#include "property/binary/ZKStringTokenDeserializer.h"
#include "property/value/ZKPropertyLists.h"

#include "property/binary/ZKUTransformDeserializer.h"
#include "property/binary/ZKUVector2Deserializer.h"
#include "property/binary/ZKUVector3Deserializer.h"
#include "property/binary/ZKUnicodeStringTokenDeserializer.h"
#include <type_traits>

// The lists are of the one type every form of a property map holds.
static_assert(std::is_same_v<ZKSTDVectorDeserializer<int, kAllocBucketGeneral>::List, ZKPropertyIntList>);
// Float lists are named with kAllocBucketInput and int lists with kAllocBucketGeneral. The
// registrations below must use the same template arguments, or these checks no longer cover them.
static_assert(std::is_same_v<ZKSTDVectorDeserializer<float, kAllocBucketInput>::List, ZKPropertyFloatList>);

void ZKPropertyValueDeserializerRegistrar::registerDeserializers(
    ZKPropertyTypeToDeserializationObjectMapper& mapper)
{
    using namespace ZKSerializableType;
    constexpr eAllocBucket bucket = kAllocBucketGeneral;
    // The mapper keeps the first object registered for a type, so a second line for a type already
    // listed would not replace it. Each type appears once, so the order of these lines does not
    // matter.
    mapper.registerDeserializationObject(Bool, new (bucket) ZKPrimitiveTypeDeserializer<bool>);
    mapper.registerDeserializationObject(Int, new (bucket) ZKPrimitiveTypeDeserializer<int>);
    mapper.registerDeserializationObject(UnsignedInt, new (bucket) ZKPrimitiveTypeDeserializer<unsigned int>);
    mapper.registerDeserializationObject(Float, new (bucket) ZKPrimitiveTypeDeserializer<float>);
    mapper.registerDeserializationObject(Vector2, new (bucket) ZKUVector2Deserializer);
    mapper.registerDeserializationObject(Vector3, new (bucket) ZKUVector3Deserializer);
    mapper.registerDeserializationObject(Transform, new (bucket) ZKUTransformDeserializer);
    mapper.registerDeserializationObject(IntList,
                                         new (bucket) ZKSTDVectorDeserializer<int, kAllocBucketGeneral>);
    mapper.registerDeserializationObject(FloatList,
                                         new (bucket) ZKSTDVectorDeserializer<float, kAllocBucketInput>);
    mapper.registerDeserializationObject(String, new (bucket) ZKPrimitiveTypeDeserializer<ZKString>);
    mapper.registerDeserializationObject(StringToken, new (bucket) ZKStringTokenDeserializer);
    mapper.registerDeserializationObject(UnicodeString,
                                         new (bucket) ZKPrimitiveTypeDeserializer<ZKUnicodeString>);
    mapper.registerDeserializationObject(UnicodeStringToken, new (bucket) ZKUnicodeStringTokenDeserializer);
    // The vector deserializer keeps a reference to the mapper that owns it and looks up element
    // types only while reading. It can therefore be registered before the pair, enum and raw
    // entries, but the mapper must stay where it is in memory.
    mapper.registerDeserializationObject(PropertyVector, new (bucket) ZKPropertyVectorDeserializer(mapper));
    // Maps go through the property deserializer instead of the mapper, because their entries are
    // identified by key and not by a type name.
    mapper.registerDeserializationObject(PropertyMap,
                                         new (bucket) ZKPropertyMapDeserializer(mPropertyDeserializer));
    mapper.registerDeserializationObject(PropertyPair, new (bucket) ZKPropertyPairDeserializer(mapper));
    // Enum and PropertyKey use the same class as String, so both are read as text and nothing here
    // converts them. Their serializers must keep writing data that a ZKString reader accepts.
    mapper.registerDeserializationObject(Enum, new (bucket) ZKPrimitiveTypeDeserializer<ZKString>);
    mapper.registerDeserializationObject(PropertyKey, new (bucket) ZKPrimitiveTypeDeserializer<ZKString>);
    mapper.registerDeserializationObject(Raw, new (bucket) ZKBinaryRawDeserializer);
}
