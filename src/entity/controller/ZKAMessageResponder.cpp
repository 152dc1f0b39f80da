/*
 * Collects trigger names from a description, turns them into message type ids and subscribes to
 * each. A dispatched message then runs the response operator on one property map, chosen by the
 * kind of message and the entity setting. The constructor dereferences the description, so it must
 * not be null.
 */
#include "entity/controller/ZKAMessageResponder.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "entity/IZKEntity.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValue.h"

ZKAMessageResponder::ZKAMessageResponder(IZKUMessageHandler& handler, unsigned int id, ZKEntityHandle& entity,
                                         ZKURefCountedPtr<IZKPropertyMap> description)
    : ZKController(handler, id), mEntity(entity), mUseEntity(description->getBool(kUseEntityToken, false))
{
    // The single name and the list are both read, so a description may use either or both.
    if (ZKStringToken const* name = description->getPropertyPointerConst<ZKStringToken>(ktriggerMessageToken))
    {
        addTriggerType(*name);
    }
    if (ZKURefCountedPtr<IZKPropertyVector> const names =
            description->getPropertyVector(ktriggerMessagesToken, ZKURefCountedPtr<IZKPropertyVector>()))
    {
        for (PropertyTypeValuePair const& element : *names)
        {
            // List elements that are not string tokens are skipped.
            if (ZKStringToken const* name = element.value->tryGet<ZKStringToken>())
            {
                addTriggerType(*name);
            }
        }
    }
    // Stored before subscribing, because processMessage uses the operator without testing it.
    mResponse = description->getPropertyConst<ZKURefCountedPtr<IZKPropertyMapOperator>>(kresponseListToken);
    for (unsigned int type : mTriggerTypes)
    {
        handler.subscribeToMessage(type, &getListener());
    }
}

void ZKAMessageResponder::addTriggerType(ZKStringToken const& name)
{
    // Only records the id; the subscribing is done by the constructor's loop, so a type added
    // later is not subscribed here.
    mTriggerTypes.push_back(ZKUMessageTypeManager::getMessageTypeManager()->findTypeId(name));
}

void ZKAMessageResponder::processMessage(ZKUMessage const& message)
{
    if (message.isPropertyMapMessage() && !mUseEntity)
    {
        if (ZKURefCountedPtr<IZKPropertyMap> const map =
                static_cast<ZKPropertyMapMessage const&>(message).getVal())
        {
            mResponse->operate(*map);
        }
        // A map message whose map is null ends here too, without falling back to the entity.
        return;
    }
    // The entity may have gone since the responder was made: then there is nothing to change.
    if (IZKEntity* const entity = mEntity.operator->())
    {
        mResponse->operate(*entity);
    }
}
