/*
 * Narrows dropping to two attachment kinds and relays the entity's entry into and exit from the
 * world to its attachments.
 */
#include "game/entity/QXEntityAttachmentComponent.h"

bool QXEntityAttachmentComponent::dropAttachment(IZKAttachment* attachment, bool destroy)
{
    if (attachment == nullptr)
    {
        return false;
    }
    IZKAttachment::AttachmentSystemType const type = attachment->getType();
    // A sound emitter attachment, for one, is refused here and stays where it is even when destroy
    // is true.
    if (type != IZKAttachment::kEntity && type != IZKAttachment::kParticle)
    {
        return false;
    }
    return ZKEntityAttachmentComponent::dropAttachment(attachment, destroy);
}

// A copy is walked: an attachment's response may add to or drop from the list.
void QXEntityAttachmentComponent::notifyEntityAddedToWorld()
{
    Attachments const attachments = getAttachments();
    for (IZKAttachment* const attachment : attachments)
    {
        attachment->handleEntityAddedToWorld();
    }
}

void QXEntityAttachmentComponent::notifyEntityRemovedFromWorld()
{
    Attachments const attachments = getAttachments();
    for (IZKAttachment* const attachment : attachments)
    {
        attachment->handleEntityRemovedFromWorld();
    }
}
