/*
 * Reads a pair as two halves, each a type name followed by a value of that type. The name selects
 * the deserializer through the mapper, so a half may itself be a pair or another container. Until
 * the pair object exists, this code must free the halves itself.
 */
#include "property/binary/ZKPropertyPairDeserializer.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKStaticString.h"
#include "property/binary/IZKPrimitiveTypeReader.h"
#include "property/binary/ZKBinaryNestingGuard.h"
#include "property/value/ZKPropertyPair.h"
#include "property/value/ZKPropertyValueFactory.h"

namespace
{
constexpr unsigned long kMaxTypeNameLength = 511;
}

ZKPropertyValue* ZKPropertyPairDeserializer::readHalf(IZKPrimitiveTypeReader& reader,
                                                      ZKPropertyType& type) const
{
    ZKStaticString<kMaxTypeNameLength + 1> name;
    reader.read(name);
    if (name.length() > kMaxTypeNameLength)
    {
        return nullptr;
    }
    // The type is handed back because the pair stores it beside the value.
    type = static_cast<ZKPropertyType>(
        ZKUPropertyTraits<ZKPropertyType>::getEnumDesc().getEntryFromEnumName(name.c_str())->value);
    IZKPropertyValueDeserializer const* const deserializer = mDeserializers.getValue(type);
    return deserializer != nullptr ? deserializer->deserialize(reader) : nullptr;
}

ZKPropertyValue* ZKPropertyPairDeserializer::deserialize(IZKPrimitiveTypeReader& reader) const
{
    // An inner pair comes back to this same object through the mapper, so mDepth counts the levels
    // now open.
    ZKBinaryNestingGuard const nesting(mDepth);
    if (nesting.isTooDeep())
    {
        return nullptr;
    }
    ZKPropertyType firstType = kPropertyType_int;
    ZKPropertyValue* const first = readHalf(reader, firstType);
    ZKPropertyType secondType = kPropertyType_int;
    ZKPropertyValue* const second = first != nullptr ? readHalf(reader, secondType) : nullptr;
    // The second half is not read once the first has failed. If only the second fails, the first
    // is freed here; deleting null does nothing.
    if (second == nullptr)
    {
        delete first;
        return nullptr;
    }
    ZKURefCountedPtr<IZKPropertyPair> const pair(new (kAllocBucketGeneral)
                                                     ZKPropertyPair(firstType, first, secondType, second));
    // Without a pair object nothing has taken over the halves, so both are freed.
    if (!pair)
    {
        delete first;
        delete second;
        return nullptr;
    }
    return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, pair);
}
