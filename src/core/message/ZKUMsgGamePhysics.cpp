/*
 * Builds physics commands under the fixed GamePhysics type and clones them by copy construction,
 * which keeps entity and command together.
 */
#include "core/message/ZKUMsgGamePhysics.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUMsg.h"

ZKUMsgGamePhysics::ZKUMsgGamePhysics(ZKEntityHandle const& entity, ZKStringToken const& command)
    : ZKUEntityHandleMessage(ZKUMsg::GamePhysics, entity), mCommand(command)
{
}

ZKUMessage* ZKUMsgGamePhysics::clone() const
{
    return new (kAllocBucketMessages) ZKUMsgGamePhysics(*this);
}
