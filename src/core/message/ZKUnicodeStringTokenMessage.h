#pragma once
#include "core/message/ZKUMessage.h"
#include "core/string/ZKUnicodeStringToken.h"

// A message carrying one wide string token.
class ZKUnicodeStringTokenMessage : public ZKUMessage
{
public:
    // Wide text read from XML is cut to this many characters.
    static constexpr unsigned long kMaxXMLLength = 255;

    // The empty token.
    explicit ZKUnicodeStringTokenMessage(unsigned int typeId) : ZKUMessage(typeId) {}
    ZKUnicodeStringTokenMessage(unsigned int typeId, ZKUnicodeStringToken const& value)
        : ZKUMessage(typeId), mValue(value)
    {
    }

    ZKUMessage* clone() const override;
    // "val" as wide text, cut to kMaxXMLLength; a missing one keeps the text.
    void loadXML(ZKUXMLNode const& node) override;
    // "UnicodeStringTokenValue"; a missing one gives the empty token.
    void loadFromPropertyMap(IZKPropertyMap const& map) override;

    ZKUnicodeStringToken const& getValue() const { return mValue; }

private:
    ZKUnicodeStringToken mValue;
};
