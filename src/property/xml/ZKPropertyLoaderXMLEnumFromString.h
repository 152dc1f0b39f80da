#pragma once
#include "core/string/StringToEnumConverter.h"
#include "property/xml/IZKPropertyLoaderXML.h"

// "val" as a name of a name-to-value table, held as a signed number. Keeps a copy of the
// table only: a name outside it is 0, whatever the given converter would answer.
class ZKPropertyLoaderXMLEnumFromString : public IZKPropertyLoaderXML
{
public:
    explicit ZKPropertyLoaderXMLEnumFromString(StringToEnumConverter const& converter) : mConverter(converter)
    {
    }
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;

private:
    StringToEnumConverter mConverter;
};
