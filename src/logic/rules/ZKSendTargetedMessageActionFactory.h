#pragma once
#include "logic/rules/ZKMessageActionFactory.h"

// Builds an action sending the "PropMap" message to the description's entity (0 for none).
class ZKSendTargetedMessageActionFactory final : public ZKMessageActionFactory
{
public:
    ZKSendTargetedMessageActionFactory(IZKUMessageHandler& bus, IZKUMessageFactory const& messages)
        : ZKMessageActionFactory(bus, messages)
    {
    }

    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;
};
