/*
 * Applies the queued registrations and removals to the live list in one pass and looks entity
 * attachments up by their child, comparing removal-queue entries by address alone.
 */
#include "game/entity/QXEntityAttachmentRegistry.h"

#include "entity/attachment/ZKEntityAttachment.h"

#include <algorithm>
#include <utility>

void QXEntityAttachmentRegistry::update()
{
    for (IZKAttachment* const attachment : mToRegister)
    {
        if (std::ranges::find(mLive, attachment) == mLive.end())
        {
            mLive.push_back(attachment);
        }
    }
    mToRegister.clear();
    for (IZKAttachment* const attachment : mToUnregister)
    {
        // A pointer queued for removal twice, or never live, is not found here and is passed over.
        auto const found = std::ranges::find(mLive, attachment);
        if (found != mLive.end())
        {
            mLive.erase(found);
        }
    }
    mToUnregister.clear();
}

bool QXEntityAttachmentRegistry::isUnregistering(IZKAttachment const* attachment) const
{
    return std::ranges::find(mToUnregister, attachment) != mToUnregister.end();
}

ZKEntityAttachment const* QXEntityAttachmentRegistry::getEntityAttachment(IZKEntity const* child) const
{
    for (IZKAttachment* const attachment : mLive)
    {
        // The queue test must stay first: its short circuit keeps getType() from being called on a
        // pointer that may dangle.
        if (isUnregistering(attachment) || attachment->getType() != IZKAttachment::kEntity)
        {
            continue;
        }
        auto const* const entityAttachment = dynamic_cast<ZKEntityAttachment const*>(attachment);
        if (entityAttachment != nullptr && entityAttachment->getAttachedEntity() == child)
        {
            return entityAttachment;
        }
    }
    return nullptr;
}

ZKEntityAttachment* QXEntityAttachmentRegistry::getEntityAttachment(IZKEntity const* child)
{
    // std::as_const selects the const overload; without it this method would call itself forever.
    return const_cast<ZKEntityAttachment*>(std::as_const(*this).getEntityAttachment(child));
}
