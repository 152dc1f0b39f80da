#pragma once
#include "core/string/StringToEnumConverter.h"
#include "property/xml/IZKPropertySaverXML.h"

// "val" = the table's name of the number; empty for a number not in the table.
class ZKPropertySaverXMLEnumFromString : public IZKPropertySaverXML
{
public:
    explicit ZKPropertySaverXMLEnumFromString(StringToEnumConverter const& converter) : mConverter(converter)
    {
    }
    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;

private:
    StringToEnumConverter mConverter;
};
