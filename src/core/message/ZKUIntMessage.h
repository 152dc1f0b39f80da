#pragma once
#include "core/message/ZKUMessage.h"

class StringToEnumConverter;

// A message carrying one int. With a converter, data may name the value instead ("enum" in XML,
// "EnumVal" in a map), and the name wins over a number given beside it.
class ZKUIntMessage : public ZKUMessage
{
public:
    // The converter is not owned and may be null.
    ZKUIntMessage(unsigned int typeId, int value, StringToEnumConverter const* converter = nullptr)
        : ZKUMessage(typeId), mValue(value), mpConverter(converter)
    {
    }
    // The unsigned value is kept bit for bit.
    ZKUIntMessage(unsigned int typeId, unsigned int value, StringToEnumConverter const* converter = nullptr)
        : ZKUMessage(typeId), mValue(static_cast<int>(value)), mpConverter(converter)
    {
    }

    ZKUMessage* clone() const override;
    // "enum" through the converter, else "val"; neither keeps the value.
    void loadXML(ZKUXMLNode const& node) override;
    // "EnumVal" through the converter, else "IntValue"; neither keeps the value.
    void loadFromPropertyMap(IZKPropertyMap const& map) override;

    int getValue() const { return mValue; }

private:
    int mValue;
    StringToEnumConverter const* mpConverter;
};
