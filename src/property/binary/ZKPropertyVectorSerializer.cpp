/*
 * Writes a property vector in one of two layouts, chosen by comparing each element's type with the
 * first. Three int elements give 3, true, one type name and three values; an int and a float give
 * 2, false, then name and value twice. Serializers come from the mapper by type, so elements may
 * be containers themselves.
 */
#include "property/binary/ZKPropertyVectorSerializer.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKURefCountedPtr.h"
#include "property/binary/IZKPrimitiveTypeWriter.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValue.h"

#include <algorithm>

namespace
{
// An element without a value is offered as the null property, leaving its serializer to accept or
// refuse it.
ZKPropertyValue const& valueOf(PropertyTypeValuePair const& element)
{
    return element.value != nullptr ? *element.value : ZKPropertyValue::getNullProperty();
}
} // namespace

IZKPropertyValueSerializer const* ZKPropertyVectorSerializer::serializerFor(ZKPropertyType type) const
{
    IZKPropertyValueSerializer const* const serializer = mSerializers.getValue(type);
    if (serializer == nullptr)
    {
        mErrors.report("No serializer available for this type.");
    }
    return serializer;
}

bool ZKPropertyVectorSerializer::serialize(ZKPropertyValue const& value, IZKPrimitiveTypeWriter& writer) const
{
    auto const* const held = value.tryGet<ZKURefCountedPtr<IZKPropertyVector>>();
    if (held == nullptr)
    {
        return false;
    }
    ZKURefCountedPtr<IZKPropertyVector> const& vector = *held;
    unsigned int const count = vector ? static_cast<unsigned int>(vector->size()) : 0;
    writer.writeValue(count);
    // Returning here also keeps a null vector from being dereferenced below.
    if (count == 0)
    {
        return true;
    }
    PropertyTypeValuePair const* const first = vector->begin();
    PropertyTypeValuePair const* const last = vector->end();
    bool const sameType = std::all_of(first, last, [&](auto const& e) { return e.type == first->type; });
    writer.writeValue(sameType);
    if (sameType)
    {
        writer.writeValue(ConvertPropertyTypeEnumToString(first->type).getStr());
        IZKPropertyValueSerializer const* const serializer = serializerFor(first->type);
        // Writing stops at the first element that fails. The count and earlier elements stay in
        // the writer, so the false result must reach a caller that moves the position back, as
        // ZKPropertyMapSerializer does.
        return serializer != nullptr &&
               std::all_of(first, last,
                           [&](auto const& e) { return serializer->serialize(valueOf(e), writer); });
    }
    return std::all_of(first, last,
                       [&](PropertyTypeValuePair const& element)
                       {
                           // The name is written before the lookup, so a type without a serializer
                           // leaves its name behind on failure.
                           writer.writeValue(ConvertPropertyTypeEnumToString(element.type).getStr());
                           IZKPropertyValueSerializer const* const serializer = serializerFor(element.type);
                           return serializer != nullptr && serializer->serialize(valueOf(element), writer);
                       });
}
