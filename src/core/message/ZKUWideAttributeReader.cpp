/*
 * Fetches an attribute and has the system layer convert it into the caller's buffer.
 */
#include "core/message/ZKUWideAttributeReader.h"

#include "core/platform/SAL.h"
#include "core/xml/ZKUXMLNode.h"

bool ZKUWideAttributeReader::read(ZKUXMLNode const& node, ZKStringToken const& name, char16_t* out,
                                  unsigned long capacity)
{
    char const* const text = node.getAttr(name, nullptr);
    if (text == nullptr)
    {
        return false;
    }
    SAL const* const sal = SAL::getInstance();
    // Terminated before the conversion, so the buffer is valid without a system layer too;
    // capacity must be at least 1.
    out[0] = 0;
    if (sal != nullptr)
    {
        sal->charToUnicode(text, capacity, out);
    }
    return true;
}
