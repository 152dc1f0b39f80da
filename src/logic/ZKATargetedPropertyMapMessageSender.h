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

    // Dispatches the filled copy to the target (0 when the map has no id); nothing without a
    // template.
    void operate(IZKPropertyMap& map) override;
    ZKPropertyType getOperatorType() const override { return kPropertyType_TargetedPropertyMapMessageSender; }

private:
    ZKPropertyKey mTargetKey;
};
