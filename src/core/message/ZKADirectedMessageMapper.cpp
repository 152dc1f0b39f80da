/*
 * Relays a message to an entity that the sender knows only by name. The constructor subscribes to
 * one message type; for each such message, processMessage looks up the entity, reads its GUID, has
 * the factory build the described message and dispatches that to the GUID as target. Every lookup
 * that comes up empty ends the work without a dispatch.
 */
#include "core/message/ZKADirectedMessageMapper.h"

#include "core/message/IZKUMessageFactory.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKASendDirectedMessageToEntityByNameMessage.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "property/keys/ZKUPropKeys.h"

#include <memory>

ZKADirectedMessageMapper::ZKADirectedMessageMapper(IZKUMessageHandler& handler, IZKEntityMgr& entities,
                                                   IZKUMessageFactory& factory)
    : ZKUListener(0, handler), mHandler(handler), mEntities(entities), mFactory(factory)
{
    mHandler.subscribeToMessage(ZKAMsg::SendDirectedMessageByEntityName, this);
}

ZKADirectedMessageMapper::~ZKADirectedMessageMapper()
{
    // Must name the same type and listener as the subscription in the constructor.
    mHandler.unsubscribeToMessage(ZKAMsg::SendDirectedMessageByEntityName, this);
}

void ZKADirectedMessageMapper::processMessage(ZKUMessage const& message)
{
    // A message with this type id but another class gives null here and is ignored.
    auto const* directed = dynamic_cast<ZKASendDirectedMessageToEntityByNameMessage const*>(&message);
    if (directed == nullptr)
    {
        return;
    }
    ZKEntityHandle handle = mEntities.getEntity(directed->getEntityName());
    IZKEntity* const entity = handle.operator->();
    unsigned int const* guid =
        entity != nullptr ? entity->getPropertyPointer<unsigned int>(kGUIDToken) : nullptr;
    ZKURefCountedPtr<IZKPropertyMap> const description = directed->getVal();
    if (guid == nullptr || !description)
    {
        return;
    }
    // Owned here and deleted on return, so the dispatch gets only a reference to it.
    std::unique_ptr<ZKUMessage> const inner(mFactory.createMessage(*description));
    if (inner)
    {
        mHandler.dispatchTargetedMessage(*guid, *inner);
    }
}
