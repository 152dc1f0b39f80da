#pragma once
#include "core/xml/ZKUXMLNode.h"
#include "property/keys/ZKUPropertyTraits.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/IZKPropertySaverXML.h"
#include "property/xml/ZKPropertyXML.h"

// "val" = the name of the value in the enumeration T's description; empty for a value without one.
template <class T> class ZKPropertySaverXMLTemplateEnum : public IZKPropertySaverXML
{
public:
    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override
    {
        ZKUPropertyEnumDesc::EnumValue const* const entry =
            ZKUPropertyTraits<T>::getEnumDesc().findEntryFromEnumValue(static_cast<int>(value.get<T>()));
        node.setAttribute(ZKPropertyXML::kValString, entry != nullptr ? entry->name : "");
    }
};
