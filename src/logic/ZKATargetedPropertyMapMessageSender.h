#pragma once
#include "logic/ZKPropertyMapPropMessageSender.h"
#include "property/keys/ZKPropertyKey.h"

// The property-map message sender that sends to one entity: the operated map holds the target's
// id under the target key.
class ZKATargetedPropertyMapMessageSender : public ZKPropertyMapPropMessageSender
{
public:
    ZKATargetedPropertyMapMessageSender(IZKUMessageHandler& handler, ZKPropertyKey const& targetKey);

    ZKPropertyKey const& getTargetKey() const { return mTargetKey; }

    // Dispatches the filled copy to the target; nothing without a template or when the map holds no
    // target id.
    void operate(IZKPropertyMap& map) override;
    ZKPropertyType getOperatorType() const override { return kPropertyType_TargetedPropertyMapMessageSender; }

private:
    ZKPropertyKey mTargetKey;
};
