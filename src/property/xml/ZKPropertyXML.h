#pragma once
#include "core/string/ZKStringToken.h"

// The words of XML property files.
class ZKPropertyXML
{
public:
    // Tag of the elements the saver writes; the loader does not look at tags.
    static ZKStringToken const kPropertyString;
    // The key's text.
    static ZKStringToken const kNameString;
    // The property type's name; also the type name of messages read from XML.
    static ZKStringToken const kTypeString;
    // The value of plain types, and the file name of an XML reference.
    static ZKStringToken const kValString;
    // The type written on the root element of a map file.
    static ZKStringToken const kPropertyMapString;
    static ZKStringToken const kKeyString;
    static ZKStringToken const kValueString;
    // Integer messages whose value is an enumeration name.
    static ZKStringToken const kEnumString;
    static ZKStringToken const kPropKeysString;
    static ZKStringToken const kSourceKeyString;
};
