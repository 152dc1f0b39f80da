/*
 * Rebuilds a property vector from a count, a flag telling whether the elements share one type, and
 * then the elements. A shared type name is read once before the loop; otherwise a name precedes
 * each element. The vector is held by a counted pointer, so an early return releases it.
 */
#include "property/binary/ZKPropertyVectorDeserializer.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKStaticString.h"
#include "property/binary/IZKPrimitiveTypeReader.h"
#include "property/binary/ZKBinaryNestingGuard.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"

namespace
{
constexpr unsigned long kMaxVectorTypeNameLength = 1023;
}

IZKPropertyValueDeserializer const* ZKPropertyVectorDeserializer::readType(IZKPrimitiveTypeReader& reader,
                                                                           ZKPropertyType& type) const
{
    ZKStaticString<kMaxVectorTypeNameLength + 1> name;
    reader.read(name);
    // A name of 1023 characters is accepted and one of 1024 is refused; the caller then fails the
    // vector.
    if (name.length() > kMaxVectorTypeNameLength)
    {
        return nullptr;
    }
    type = static_cast<ZKPropertyType>(
        ZKUPropertyTraits<ZKPropertyType>::getEnumDesc().getEntryFromEnumName(name.c_str())->value);
    return mDeserializers.getValue(type);
}

ZKPropertyValue* ZKPropertyVectorDeserializer::deserialize(IZKPrimitiveTypeReader& reader) const
{
    ZKBinaryNestingGuard const nesting(mDepth);
    unsigned int count = 0;
    reader.read(count);
    // Every element takes at least one byte.
    if (nesting.isTooDeep() || count > reader.getRemainingDataSize())
    {
        // The count is checked before the vector is built with it: a count of 1000 with 20 bytes
        // left ends here.
        return nullptr;
    }
    ZKURefCountedPtr<IZKPropertyVector> const vector(new (kAllocBucketGeneral) ZKPropertyVector(count));
    if (!vector)
    {
        return nullptr;
    }
    // An empty vector has no flag after its count, so reading one here would consume the next
    // value's data.
    if (count != 0)
    {
        bool sameType = false;
        reader.read(sameType);
        ZKPropertyType type = kPropertyType_int;
        // If the shared type has no deserializer, the first pass of the loop returns null.
        IZKPropertyValueDeserializer const* deserializer = sameType ? readType(reader, type) : nullptr;
        for (unsigned int i = 0; i < count; ++i)
        {
            if (!sameType)
            {
                deserializer = readType(reader, type);
            }
            ZKPropertyValue* const element =
                deserializer != nullptr ? deserializer->deserialize(reader) : nullptr;
            if (element == nullptr)
            {
                return nullptr;
            }
            // In a mixed vector, readType has just replaced the type, so it belongs to this
            // element.
            vector->addProperty(type, element);
        }
    }
    return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, vector);
}
