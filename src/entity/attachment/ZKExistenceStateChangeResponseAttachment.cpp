/*
 * Turns an entity's entering and leaving the world into messages described by data. The
 * constructor takes two event lists from the description, and each world notification passes one
 * of them to send. That method builds a message per usable event and dispatches it either to the
 * entity or to all listeners of the bus.
 */
#include "entity/attachment/ZKExistenceStateChangeResponseAttachment.h"

#include "core/message/IZKUMessageFactory.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessage.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <memory>

ZKExistenceStateChangeResponseAttachment::ZKExistenceStateChangeResponseAttachment(
    IZKUMessageHandler& bus, IZKUMessageFactory& messages, ZKStringToken const& name,
    IZKPropertyMap const* description, IZKEntity const* entity)
    : mBus(bus), mMessages(messages), mpEntity(entity), mName(name)
{
    // Without a description both lists stay null, and send then does nothing.
    if (description != nullptr)
    {
        mActivateEvents = description->getPropertyVector(kActivateEventsToken, nullptr);
        mDeactivateEvents = description->getPropertyVector(kDeactivateEventsToken, nullptr);
    }
}

void ZKExistenceStateChangeResponseAttachment::handleEntityAddedToWorld()
{
    send(mActivateEvents.get());
}

void ZKExistenceStateChangeResponseAttachment::handleEntityRemovedFromWorld()
{
    send(mDeactivateEvents.get());
}

void ZKExistenceStateChangeResponseAttachment::send(IZKPropertyVector const* events) const
{
    // Indices checked each step: a receiver may change the list.
    for (unsigned long index = 0; events != nullptr && index < events->size(); ++index)
    {
        ZKPropertyValue const* const element = (*events)[index];
        auto const* const event =
            element != nullptr ? element->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        // Covers an element of another type as well as a null map. In a list of map, number, map,
        // the first and third are still sent.
        if (event == nullptr || !*event)
        {
            continue;
        }
        bool const untargeted = false;
        bool const targeted = (*event)->getPropertyConst<bool>(kTargetedToken, untargeted);
        ZKURefCountedConstPtr<IZKPropertyMap> const description =
            (*event)->getPropertyMapConst(kMessageDescriptionToken, nullptr);
        // The message is owned here and deleted at the end of each step, after its dispatch has
        // returned.
        std::unique_ptr<ZKUMessage> const message(description ? mMessages.createMessage(*description)
                                                              : nullptr);
        if (!message)
        {
            continue;
        }
        // A targeted event without an entity has no address, so it goes out as an untargeted
        // message.
        if (targeted && mpEntity != nullptr)
        {
            mBus.dispatchTargetedMessage(mpEntity->getId(), *message);
        }
        else
        {
            mBus.dispatchMessage(*message);
        }
    }
}
