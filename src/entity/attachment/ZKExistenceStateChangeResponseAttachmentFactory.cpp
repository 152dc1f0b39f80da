/*
 * Builds the attachment on the general allocation bucket and returns it to the caller, who owns
 * it. The description and the entity are passed on unchecked, as the attachment accepts null for
 * both.
 */
#include "entity/attachment/ZKExistenceStateChangeResponseAttachmentFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "entity/attachment/ZKExistenceStateChangeResponseAttachment.h"
#include "property/value/IZKPropertyMap.h"

IZKAttachment* ZKExistenceStateChangeResponseAttachmentFactory::create(
    ZKStringToken const& attachmentName, ZKStringToken const&, ZKURefCountedPtr<IZKPropertyMap> description,
    IZKEntity const* entity)
{
    return new (kAllocBucketGeneral)
        ZKExistenceStateChangeResponseAttachment(mBus, mMessages, attachmentName, description.get(), entity);
}
