#pragma once
#include "core/message/ZKUMessage.h"
#include "core/string/ZKStringToken.h"

// A message carrying one string token.
class ZKUStringTokenMessage : public ZKUMessage
{
public:
    // The empty token.
    explicit ZKUStringTokenMessage(unsigned int typeId) : ZKUMessage(typeId) {}
    ZKUStringTokenMessage(unsigned int typeId, ZKStringToken const& value) : ZKUMessage(typeId), mValue(value)
    {
    }

    ZKUMessage* clone() const override;
    // "val"; a missing one keeps the token.
    void loadXML(ZKUXMLNode const& node) override;
    // "StringTokenValue"; a missing one keeps the token.
    void loadFromPropertyMap(IZKPropertyMap const& map) override;

    ZKStringToken const& getValue() const { return mValue; }

private:
    ZKStringToken mValue;
};
