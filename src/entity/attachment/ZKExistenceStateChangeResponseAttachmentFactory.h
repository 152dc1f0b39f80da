/*
 * Declares a factory that stores the message services once and gives them to every attachment it
 * creates.
 */
#pragma once
#include "entity/attachment/IZKAttachmentFactory.h"

class IZKUMessageFactory;
class IZKUMessageHandler;

// Makes existence-state-change response attachments ("AttachmentType" 5); the bone is not used.
class ZKExistenceStateChangeResponseAttachmentFactory : public IZKAttachmentFactory
{
public:
    ZKExistenceStateChangeResponseAttachmentFactory(IZKUMessageHandler& bus, IZKUMessageFactory& messages)
        : mBus(bus), mMessages(messages)
    {
    }

    IZKAttachment* create(ZKStringToken const& attachmentName, ZKStringToken const& boneName,
                          ZKURefCountedPtr<IZKPropertyMap> description, IZKEntity const* entity) override;

private:
    // The attachments keep references to both services too, so these must outlive the factory and
    // everything made by it.
    IZKUMessageHandler& mBus;
    IZKUMessageFactory& mMessages;
};
