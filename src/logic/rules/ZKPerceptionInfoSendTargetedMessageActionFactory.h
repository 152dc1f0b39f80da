#pragma once
#include "logic/rules/ZKMessageActionFactory.h"

// Builds an action sending the "PropMap" message, built once, to the object in the description's
// slot.
class ZKPerceptionInfoSendTargetedMessageActionFactory final : public ZKMessageActionFactory
{
public:
    ZKPerceptionInfoSendTargetedMessageActionFactory(IZKUMessageHandler& bus,
                                                     IZKUMessageFactory const& messages)
        : ZKMessageActionFactory(bus, messages)
    {
    }

    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;
};
