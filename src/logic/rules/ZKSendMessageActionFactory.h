#pragma once
#include "logic/rules/ZKMessageActionFactory.h"

// Builds an action sending the "PropMap" message to everyone.
class ZKSendMessageActionFactory final : public ZKMessageActionFactory
{
public:
    ZKSendMessageActionFactory(IZKUMessageHandler& bus, IZKUMessageFactory const& messages)
        : ZKMessageActionFactory(bus, messages)
    {
    }

    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;
};
