/*
 * Builds a message from an XML element through the factory and sends it, at once to one target or
 * through the bus's queue. A unique pointer holds the message until the bus takes it, so it is
 * freed when there is no bus to send it on.
 */
#include "core/message/ZKUMessageSendFromFile.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessageFactory.h"
#include "property/value/ZKPropertyCopierVisitorShallow.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <memory>

void ZKUMessageSendFromFile::sendDirectedMessageFromNode(ZKUXMLNode const& element,
                                                         unsigned int const& target)
{
    std::unique_ptr<ZKUMessage> const message(ZKUMessageFactory::getMessageFactory()->createMessage(element));
    IZKUMessageHandler* const bus = IZKUMessageHandler::getMessageManager();
    if (message && bus != nullptr)
    {
        // The message stays owned here and is deleted on return, so listeners may use it only
        // during the call.
        bus->dispatchTargetedMessage(target, *message);
    }
}

void ZKUMessageSendFromFile::enqueueMessageFromNode(ZKUXMLNode const& element)
{
    enqueuePropertyMapMessageFromNodeWithData(element, nullptr);
}

void ZKUMessageSendFromFile::enqueuePropertyMapMessageFromNodeWithData(ZKUXMLNode const& element,
                                                                       IZKPropertyMap* data)
{
    std::unique_ptr<ZKUMessage> message(ZKUMessageFactory::getMessageFactory()->createMessage(element));
    IZKUMessageHandler* const bus = IZKUMessageHandler::getMessageManager();
    if (!message || bus == nullptr)
    {
        return;
    }
    // The flag guards the cast below, so only ZKPropertyMapMessage and classes derived from it may
    // return true. The merge comes before enqueueing because the bus then owns the message.
    if (data != nullptr && message->isPropertyMapMessage())
    {
        ZKURefCountedPtr<IZKPropertyMap> const payload =
            static_cast<ZKPropertyMapMessage&>(*message).getVal();
        if (payload)
        {
            ZKPropertyCopierVisitorShallow copier(*payload);
            data->acceptPropertyVisitor(copier);
        }
    }
    bus->enqueueMessage(message.release());
}
