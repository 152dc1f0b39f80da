#pragma once
#include "core/string/ZKStaticString.h"
#include "property/binary/IZKPrimitiveTypeWriter.h"
#include "property/binary/IZKPropertyValueSerializer.h"
#include "property/keys/ZKUPropertyTraits.h"
#include "property/value/ZKPropertyValue.h"

// Writes an enumeration value as its name in T's description; a value not in it is written as
// the first entry's name. The name reads back as a string, so a value holding the name (a map
// read from binary form and saved again) is written as that name.
template <class T> class ZKEnumeratedValueSerializer : public IZKPropertyValueSerializer
{
public:
    bool serialize(ZKPropertyValue const& value, IZKPrimitiveTypeWriter& writer) const override
    {
        if (auto const* name = dynamic_cast<ZKPropertyValue::Value<ZKString> const*>(value.getBaseValue()))
        {
            writer.writeValue(name->getValue());
            return true;
        }
        if (value.getBaseValue() != nullptr &&
            dynamic_cast<ZKPropertyValue::Value<T> const*>(value.getBaseValue()) == nullptr)
        {
            return false;
        }
        ZKUPropertyEnumDesc::EnumValue const* const entry =
            ZKUPropertyTraits<T>::getEnumDesc().getEntryFromEnumValue(static_cast<int>(value.get<T>()));
        ZKStaticString<512> const name(entry->name);
        writer.writeValue(name);
        return true;
    }
};
