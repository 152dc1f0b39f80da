/*
 * Gives semantic interpreters their shared helpers: a keyword attribute becomes a number through
 * the converter, and the bytes set by setData become typed values. readWord rests on readValue,
 * which never reads past the size given to setData. isElement and upperName serve the walk in
 * forEachCase, which skips non-element nodes and hands over setting names in upper case.
 */
#include "render/device/ISemanticInterpreter.h"

#include "core/string/StringToEnumConverter.h"

#include <algorithm>
#include <cctype>
#include <cstring>

unsigned int ISemanticInterpreter::readAttrEnum(ZKUXMLNode const* node, ZKStringToken const& attribute,
                                                ZKStringToken const& defaultKeyword) const
{
    ZKStringToken const& keyword =
        node != nullptr ? node->getAttrStringToken(attribute, defaultKeyword) : defaultKeyword;
    return mConverter.convertStringToEnum(keyword);
}

unsigned int ISemanticInterpreter::readWord() const
{
    // A value shorter than four bytes fills the word from its first byte in memory, which on the
    // big-endian console is the high end.
    unsigned int word = 0;
    readValue(&word, sizeof(word));
    return word;
}

void ISemanticInterpreter::readValue(void* out, unsigned int size) const
{
    // With no data set, nothing is copied and out becomes all zero. Asked for 12 bytes of an
    // 8-byte value, it copies 8 and clears the last 4.
    unsigned int const available = mpData != nullptr ? std::min(size, mDataSize) : 0;
    if (available != 0)
    {
        std::memcpy(out, mpData, available);
    }
    std::memset(static_cast<unsigned char*>(out) + available, 0, size - available);
}

bool ISemanticInterpreter::isElement(ZKUXMLNode const* node)
{
    return node->getType() == ZKUXMLNode::ELEMENT;
}

std::string ISemanticInterpreter::upperName(ZKUXMLNode const* node)
{
    std::string name = node->getName().getStr().c_str();
    for (char& c : name)
    {
        // The cast to unsigned char matters: toupper is undefined for the negative values a plain
        // char may hold.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}
