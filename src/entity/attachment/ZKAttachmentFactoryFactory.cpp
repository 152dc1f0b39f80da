#include "entity/attachment/ZKAttachmentFactoryFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "entity/attachment/ZKExistenceStateChangeResponseAttachmentFactory.h"
#include "entity/particle/ZKParticleAttachmentFactory.h"

IZKAttachmentFactory* ZKAttachmentFactoryFactory::createParticleAttachmentFactory() const
{
    return new (kAllocBucketGeneral) ZKParticleAttachmentFactory(mResources, mAttachments, mParticles, mBus);
}

IZKAttachmentFactory* ZKAttachmentFactoryFactory::createExistenceStateChangeResponseAttachmentFactory() const
{
    return new (kAllocBucketGeneral) ZKExistenceStateChangeResponseAttachmentFactory(mBus, mMessages);
}
