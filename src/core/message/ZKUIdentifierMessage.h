#pragma once
#include "core/message/ZKUMessage.h"
#include "core/string/ZKIdentifier.h"

// A message carrying one identifier.
class ZKUIdentifierMessage : public ZKUMessage
{
public:
    ZKUIdentifierMessage(unsigned int typeId, ZKIdentifier const& value) : ZKUMessage(typeId), mValue(value)
    {
    }

    ZKUMessage* clone() const override;
    // "val"; a missing one gives the empty identifier.
    void loadXML(ZKUXMLNode const& node) override;
    // "IdentifierValue"; a missing one keeps the value.
    void loadFromPropertyMap(IZKPropertyMap const& map) override;

    ZKIdentifier const& getValue() const { return mValue; }

private:
    ZKIdentifier mValue;
};
