#pragma once
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/string/ZKStringToken.h"

// "GamePhysics": a command for the physics controller of the entity, raised by its graph.
class ZKUMsgGamePhysics : public ZKUEntityHandleMessage
{
public:
    ZKUMsgGamePhysics(ZKEntityHandle const& entity, ZKStringToken const& command);

    ZKUMessage* clone() const override;

    ZKStringToken const& getCommand() const { return mCommand; }

private:
    ZKStringToken mCommand;
};
