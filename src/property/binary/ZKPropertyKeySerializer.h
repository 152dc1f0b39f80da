#pragma once
#include "core/string/ZKString.h"
#include "property/binary/IZKPrimitiveTypeWriter.h"
#include "property/binary/IZKPropertyValueSerializer.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/value/ZKPropertyValue.h"

// Writes a property key as its text. The text reads back as a string, so a value holding the text
// (a map read from binary form and saved again) is written as that text.
class ZKPropertyKeySerializer : public IZKPropertyValueSerializer
{
public:
    bool serialize(ZKPropertyValue const& value, IZKPrimitiveTypeWriter& writer) const override
    {
        if (auto const* text = dynamic_cast<ZKPropertyValue::Value<ZKString> const*>(value.getBaseValue()))
        {
            writer.writeValue(text->getValue());
            return true;
        }
        if (value.getBaseValue() != nullptr &&
            dynamic_cast<ZKPropertyValue::Value<ZKPropertyKey> const*>(value.getBaseValue()) == nullptr)
        {
            return false;
        }
        writer.writeValue(value.get<ZKPropertyKey>().getToken().getStr());
        return true;
    }
};
