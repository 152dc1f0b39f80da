/*
 * Writes the length and then the bytes of a raw value; the type is checked first, so a refused
 * value writes nothing.
 */
#include "property/binary/ZKBinaryRawSerializer.h"

#include "core/math/ZKURefCountedPtr.h"
#include "property/binary/IZKPrimitiveTypeWriter.h"
#include "property/value/ZKPropertyValue.h"
#include "property/value/ZKRawPropertyValue.h"

bool ZKBinaryRawSerializer::serialize(ZKPropertyValue const& value, IZKPrimitiveTypeWriter& writer) const
{
    auto const* const held = value.tryGet<ZKURefCountedPtr<ZKRawPropertyValue>>();
    if (held == nullptr)
    {
        return false;
    }
    ZKURefCountedPtr<ZKRawPropertyValue> const& raw = *held;
    unsigned long const length = raw ? raw->getLength() : 0;
    writer.writeValue(static_cast<int>(length));
    // A null block has length 0 too, so this test also keeps a null raw from being dereferenced.
    if (length != 0)
    {
        writer.writeRawValue(raw->getData(), length);
    }
    return true;
}
