/*
 * Reads a map as an entry count followed by that many entries, each handed to the property
 * deserializer. When a value is itself a map this object can be entered again, so the nested calls
 * share mDepth. A new map whose body fails is deleted here, while a map passed in by the caller is
 * left to the caller.
 */
#include "property/binary/ZKPropertyMapDeserializer.h"

#include "core/math/ZKURefCountedPtr.h"
#include "property/binary/IZKPrimitiveTypeReader.h"
#include "property/binary/IZKPropertyDeserializer.h"
#include "property/binary/ZKBinaryNestingGuard.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"

namespace
{
// A key's count and at least one byte of text and one of value.
constexpr unsigned int kMinEntrySize = 6;
} // namespace

ZKPropertyValue* ZKPropertyMapDeserializer::deserialize(IZKPrimitiveTypeReader& reader) const
{
    ZKURefCountedPtr<IZKPropertyMap> const map(deserializePropertyMap(reader));
    if (!map)
    {
        return nullptr;
    }
    return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, map);
}

IZKPropertyMap* ZKPropertyMapDeserializer::deserializePropertyMap(IZKPrimitiveTypeReader& reader) const
{
    IZKPropertyMap* const map =
        ZKPropertyMapFactory().createPropertyMap(ZKUResourceName::sInvalidResourceName, kAllocBucketFrame);
    if (map != nullptr && !deserializePropertyMap(reader, *map))
    {
        delete map;
        return nullptr;
    }
    return map;
}

bool ZKPropertyMapDeserializer::deserializePropertyMap(IZKPrimitiveTypeReader& reader,
                                                       IZKPropertyMap& map) const
{
    ZKBinaryNestingGuard const nesting(mDepth);
    unsigned int count = 0;
    reader.read(count);
    // Depth 64 is still read and 65 refused. With 60 bytes left, at most 10 entries are accepted,
    // which bounds the reserve below; dividing avoids the overflow that count * 6 could have.
    if (nesting.isTooDeep() || count > reader.getRemainingDataSize() / kMinEntrySize)
    {
        return false;
    }
    map.reserve(count);
    for (unsigned int i = 0; i < count; ++i)
    {
        if (!mPropertyDeserializer.deserialize(reader, map))
        {
            return false;
        }
    }
    return true;
}
