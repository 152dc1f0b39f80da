/*
 * Writes a pair's two halves in order, key half first, looking up each value serializer by the
 * half's own type. A failure in either half makes the whole result false.
 */
#include "property/binary/ZKPropertyPairSerializer.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKURefCountedPtr.h"
#include "property/binary/IZKPrimitiveTypeWriter.h"
#include "property/value/IZKPropertyPair.h"
#include "property/value/ZKPropertyValue.h"

bool ZKPropertyPairSerializer::serialize(ZKPropertyValue const& value, IZKPrimitiveTypeWriter& writer) const
{
    auto const* const held = value.tryGet<ZKURefCountedPtr<IZKPropertyPair>>();
    IZKPropertyPair const* const pair = held != nullptr ? held->get() : nullptr;
    bool written = pair != nullptr;
    if (written)
    {
        for (PropertyTypeValuePair const* half :
             {&pair->getKeyTypeValuePair(), &pair->getValueTypeValuePair()})
        {
            // The name comes before the value because the reader chooses its deserializer from it.
            writer.writeValue(ConvertPropertyTypeEnumToString(half->type).getStr());
            IZKPropertyValueSerializer const* const serializer = mSerializers.getValue(half->type);
            ZKPropertyValue const& halfValue =
                half->value != nullptr ? *half->value : ZKPropertyValue::getNullProperty();
            // The half is written before the results are combined, so a failed first half does not
            // skip the second.
            bool const halfWritten = serializer != nullptr && serializer->serialize(halfValue, writer);
            written = written && halfWritten;
        }
    }
    // Bytes already written stay in the writer; ZKPropertyMapSerializer moves back over them when
    // it receives false.
    if (!written)
    {
        mErrors.report("Failed to serialize property pair, most likely due to unsupported type.");
    }
    return written;
}
