#pragma once
#include "core/message/ZKUMessage.h"

// A message carrying one float.
class ZKUFloatMessage : public ZKUMessage
{
public:
    ZKUFloatMessage(unsigned int typeId, float value) : ZKUMessage(typeId), mValue(value) {}

    ZKUMessage* clone() const override;
    // "val"; a missing one keeps the value.
    void loadXML(ZKUXMLNode const& node) override;
    // "FloatValue"; a missing one keeps the value.
    void loadFromPropertyMap(IZKPropertyMap const& map) override;

    float getValue() const { return mValue; }

private:
    float mValue;
};
