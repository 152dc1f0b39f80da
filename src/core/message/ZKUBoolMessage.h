#pragma once
#include "core/message/ZKUMessage.h"

// A message carrying one bool.
class ZKUBoolMessage : public ZKUMessage
{
public:
    ZKUBoolMessage(unsigned int typeId, bool value) : ZKUMessage(typeId), mValue(value) {}

    ZKUMessage* clone() const override;
    // "val", true only for "1" and "true"; a missing one keeps the value.
    void loadXML(ZKUXMLNode const& node) override;
    // "BoolValue"; a missing one keeps the value.
    void loadFromPropertyMap(IZKPropertyMap const& map) override;

    bool getValue() const { return mValue; }

private:
    bool mValue;
};
