/*
 * Builds attachment factories, one method per kind, handing each the services it needs from those
 * held here. A successful call allocates a new factory and keeps no pointer to it.
 */
#include "entity/attachment/ZKAttachmentFactoryFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "entity/attachment/ZKExistenceStateChangeResponseAttachmentFactory.h"
#include "entity/attachment/ZKSoundEmitterEntityAttachmentFactory.h"
#include "entity/particle/ZKParticleAttachmentFactory.h"
#include "game/entity/IZKEntityAttachmentMgr.h"

IZKAttachmentFactory* ZKAttachmentFactoryFactory::createSoundEmitterAttachmentFactory() const
{
    // The sound services are optional. Without them there is no sound emitter factory and callers
    // get null, while the other two kinds do not depend on them.
    if (mpSounds == nullptr)
    {
        return nullptr;
    }
    return new (kAllocBucketGeneral) ZKSoundEmitterEntityAttachmentFactory(
        mBus, mAttachments.getRegistry(), mpSounds->sound, mpSounds->emitters, mpSounds->emitterFactory,
        mpSounds->guids);
}

IZKAttachmentFactory* ZKAttachmentFactoryFactory::createParticleAttachmentFactory() const
{
    return new (kAllocBucketGeneral) ZKParticleAttachmentFactory(mResources, mAttachments, mParticles, mBus);
}

IZKAttachmentFactory* ZKAttachmentFactoryFactory::createExistenceStateChangeResponseAttachmentFactory() const
{
    return new (kAllocBucketGeneral) ZKExistenceStateChangeResponseAttachmentFactory(mBus, mMessages);
}
