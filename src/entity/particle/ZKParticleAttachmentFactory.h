#pragma once
#include "entity/attachment/IZKAttachmentFactory.h"

class IZKEntityAttachmentMgr;
class IZKUMessageHandler;
class IZKUResourceManager;
class ZKRParticleManager;

// Makes particle attachments ("AttachmentType" 3): the attachment name is the particle system's
// resource name. A description with "SelfDestruct" makes a self-destructing one, which reads
// "DestroyParent" and "Stoppable" too.
class ZKParticleAttachmentFactory : public IZKAttachmentFactory
{
public:
    ZKParticleAttachmentFactory(IZKUResourceManager const& resources, IZKEntityAttachmentMgr& attachments,
                                ZKRParticleManager& particles, IZKUMessageHandler& bus)
        : mResources(resources), mAttachments(attachments), mParticles(particles), mBus(bus)
    {
    }

    // Null without an entity.
    IZKAttachment* create(ZKStringToken const& attachmentName, ZKStringToken const& boneName,
                          ZKURefCountedPtr<IZKPropertyMap> description, IZKEntity const* entity) override;

private:
    IZKUResourceManager const& mResources;
    IZKEntityAttachmentMgr& mAttachments;
    ZKRParticleManager& mParticles;
    IZKUMessageHandler& mBus;
};
