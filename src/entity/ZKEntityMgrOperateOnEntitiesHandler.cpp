/*
 * Listens for one message type from construction to destruction and applies the operator it
 * carries to the manager's entities. The manager takes entity operators while the message holds a
 * property-map operator, so an adapter is put between them.
 */
#include "entity/ZKEntityMgrOperateOnEntitiesHandler.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "entity/IZKEntityMgr.h"
#include "entity/ZKEntityOperatorToPropertyMapOperatorAdapter.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <utility>

ZKEntityMgrOperateOnEntitiesHandler::ZKEntityMgrOperateOnEntitiesHandler(IZKUMessageHandler& handler,
                                                                         IZKEntityMgr& manager)
    : ZKUListener(handler), mManager(manager)
{
    getMessageHandler().subscribeToMessage(ZKAMsg::OperateOnEntities, this);
}

ZKEntityMgrOperateOnEntitiesHandler::~ZKEntityMgrOperateOnEntitiesHandler()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::OperateOnEntities, this);
}

void ZKEntityMgrOperateOnEntitiesHandler::processMessage(ZKUMessage const& message)
{
    auto const* operate = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    // The cast yields null for a message of another class, and a null payload is turned away here
    // because it is dereferenced below.
    if (message.getTypeId() != ZKAMsg::OperateOnEntities || operate == nullptr || !operate->getVal())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMapOperator> op =
        std::as_const(*operate->getVal())
            .getPropertyConst<ZKURefCountedPtr<IZKPropertyMapOperator>>(kOperatorToken);
    if (!op)
    {
        return;
    }
    // The adapter takes over the counted reference, which keeps the operator alive for the whole
    // pass. It lives on the stack, so it is gone once this call returns.
    ZKEntityOperatorToPropertyMapOperatorAdapter adapter(std::move(op));
    mManager.operateOnEntities(adapter);
}
