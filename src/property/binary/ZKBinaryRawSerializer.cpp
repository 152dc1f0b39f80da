#include "property/binary/ZKBinaryRawSerializer.h"

#include "core/math/ZKURefCountedPtr.h"
#include "property/binary/IZKPrimitiveTypeWriter.h"
#include "property/value/ZKPropertyValue.h"
#include "property/value/ZKRawPropertyValue.h"

bool ZKBinaryRawSerializer::serialize(ZKPropertyValue const& value, IZKPrimitiveTypeWriter& writer) const
{
    ZKURefCountedPtr<ZKRawPropertyValue> const& raw = value.get<ZKURefCountedPtr<ZKRawPropertyValue>>();
    unsigned long const length = raw ? raw->getLength() : 0;
    writer.writeValue(static_cast<int>(length));
    if (length != 0)
    {
        writer.writeRawValue(raw->getData(), length);
    }
    return true;
}
