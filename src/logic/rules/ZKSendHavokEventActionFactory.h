#pragma once
#include "logic/rules/IZKActionFactory.h"

// Sends the event "EventToSend" (default the empty token) to the graph of the description's entity.
class ZKSendHavokEventActionFactory final : public IZKActionFactory
{
public:
    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;
};
