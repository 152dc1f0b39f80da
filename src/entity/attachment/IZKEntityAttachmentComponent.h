#pragma once
#include "core/math/ZKURefCounted.h"
#include "entity/attachment/IZKAttachment.h"

class IZKEntityCollector;

// The attachments of one entity, held in its "AttachmentComponent" property. It owns them.
class IZKEntityAttachmentComponent : public ZKURefCounted
{
public:
    virtual ~IZKEntityAttachmentComponent() = default;
    // The first in list order with that name (token identity), or null.
    virtual IZKAttachment* getFirstAttachment(ZKStringToken const& name) = 0;
    virtual IZKAttachment* getFirstAttachment(IZKAttachment::AttachmentSystemType type) = 0;
    virtual void addAttachment(IZKAttachment* attachment) = 0;
    // False when the attachment is not held. Destroying unregisters and deletes it.
    virtual bool dropAttachment(IZKAttachment* attachment, bool destroy) = 0;
    // The attached entities of the entity attachments, in list order.
    virtual void collectEntitiesAttachedTo(IZKEntityCollector& collector) = 0;
    virtual void notifyEntityAddedToWorld() = 0;
    virtual void notifyEntityRemovedFromWorld() = 0;
    // Unregisters and deletes every attachment, in list order.
    virtual void destroyAllAttachments() = 0;
};
