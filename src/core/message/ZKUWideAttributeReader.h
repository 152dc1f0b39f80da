#pragma once
#include "core/string/ZKStringToken.h"

class ZKUXMLNode;

// Reads an attribute as wide text into a buffer of fixed capacity, as the messages that name
// wide texts in XML do. Text that does not fit is cut at the last whole character that does.
class ZKUWideAttributeReader
{
public:
    // False, and out untouched, when the attribute is missing or empty. Otherwise out holds the
    // text converted from UTF-8 (empty without a system layer), terminated within capacity.
    static bool read(ZKUXMLNode const& node, ZKStringToken const& name, char16_t* out,
                     unsigned long capacity);
};
