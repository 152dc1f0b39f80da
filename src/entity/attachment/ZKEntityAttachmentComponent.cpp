/*
 * Owns a list of attachments and controls how they leave it: handed back to the caller, or
 * unregistered and deleted. Lookups scan the list in the order of adding and return the first
 * match. The destructor goes through destroyAllAttachments, so whatever is still listed dies with
 * the component.
 */
#include "entity/attachment/ZKEntityAttachmentComponent.h"

#include "core/string/ZKStringToken.h"
#include "entity/IZKEntityCollector.h"
#include "entity/attachment/ZKEntityAttachment.h"
#include "game/entity/IZKEntityAttachmentRegistry.h"

#include <algorithm>

ZKEntityAttachmentComponent::~ZKEntityAttachmentComponent()
{
    destroyAllAttachments();
}

IZKAttachment* ZKEntityAttachmentComponent::getFirstAttachment(ZKStringToken const& name)
{
    auto const found = std::ranges::find_if(mAttachments, [&](IZKAttachment const* each)
                                            { return each->getAttachmentName() == name; });
    return found != mAttachments.end() ? *found : nullptr;
}

IZKAttachment* ZKEntityAttachmentComponent::getFirstAttachment(IZKAttachment::AttachmentSystemType type)
{
    auto const found = std::ranges::find_if(mAttachments, [&](IZKAttachment const* each)
                                            { return each->getType() == type; });
    return found != mAttachments.end() ? *found : nullptr;
}

// Takes ownership without a check for duplicates. Add an attachment once only, because
// destroyAllAttachments deletes every entry.
void ZKEntityAttachmentComponent::addAttachment(IZKAttachment* attachment)
{
    mAttachments.push_back(attachment);
}

// An attachment that is not listed is left alone, even with destroy set. Without destroy, it stays
// registered and the caller becomes its owner.
bool ZKEntityAttachmentComponent::dropAttachment(IZKAttachment* attachment, bool destroy)
{
    auto const found = std::ranges::find(mAttachments, attachment);
    if (found == mAttachments.end())
    {
        return false;
    }
    mAttachments.erase(found);
    if (destroy)
    {
        this->destroy(attachment);
    }
    return true;
}

void ZKEntityAttachmentComponent::removeAttachment(IZKAttachment* attachment)
{
    std::erase(mAttachments, attachment);
}

void ZKEntityAttachmentComponent::collectEntitiesAttachedTo(IZKEntityCollector& collector)
{
    for (IZKAttachment* const attachment : mAttachments)
    {
        // The type test skips sound and other attachments before the cast is tried.
        auto const* const entityAttachment = attachment->getType() == IZKAttachment::kEntity
                                                 ? dynamic_cast<ZKEntityAttachment const*>(attachment)
                                                 : nullptr;
        if (entityAttachment != nullptr)
        {
            collector.add(entityAttachment->getAttachedEntity());
        }
    }
}

void ZKEntityAttachmentComponent::destroyAllAttachments()
{
    // Taken out first: a dying attachment may reach back into this component.
    Attachments dying;
    // With three attachments, the member list is already empty when the first is deleted, so a
    // removeAttachment call from its destructor finds nothing and cannot disturb the loop.
    dying.swap(mAttachments);
    for (IZKAttachment* const attachment : dying)
    {
        destroy(attachment);
    }
}

void ZKEntityAttachmentComponent::destroy(IZKAttachment* attachment)
{
    if (mpRegistry != nullptr)
    {
        // Done before the delete, so that the registry does not keep a dangling pointer.
        mpRegistry->unregisterAttachment(attachment);
    }
    delete attachment;
}
