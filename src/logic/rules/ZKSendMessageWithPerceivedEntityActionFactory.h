#pragma once
#include "logic/rules/ZKMessageActionFactory.h"

// Builds an action sending the "PropMap" message from the description's entity ("FirstEntity")
// about the entity it perceives in slot "PerceptionInfoType" ("SecondEntity").
class ZKSendMessageWithPerceivedEntityActionFactory final : public ZKMessageActionFactory
{
public:
    ZKSendMessageWithPerceivedEntityActionFactory(IZKUMessageHandler& bus, IZKUMessageFactory const& messages)
        : ZKMessageActionFactory(bus, messages)
    {
    }

    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;
};
