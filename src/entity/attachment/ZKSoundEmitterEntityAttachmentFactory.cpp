/*
 * Creates a sound attachment for one entity by joining the caller's names and description with the
 * services stored in the factory.
 */
#include "entity/attachment/ZKSoundEmitterEntityAttachmentFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "entity/attachment/ZKSoundEmitterEntityAttachment.h"
#include "property/value/IZKPropertyMap.h"

IZKAttachment* ZKSoundEmitterEntityAttachmentFactory::create(ZKStringToken const& attachmentName,
                                                             ZKStringToken const& boneName,
                                                             ZKURefCountedPtr<IZKPropertyMap> description,
                                                             IZKEntity const* entity)
{
    // The attachment takes its entity by reference and reads the GUID at once, so a null entity
    // has to be turned away first.
    if (entity == nullptr)
    {
        return nullptr;
    }
    return new (kAllocBucketGeneral)
        ZKSoundEmitterEntityAttachment(mBus, mRegistry, attachmentName, boneName, description, mSound,
                                       mEmitters, mEmitterFactory, *entity, mGUIDs);
}
