#pragma once

class IZKAttachmentFactory;
class IZKEntityAttachmentMgr;
class IZKUMessageFactory;
class IZKUMessageHandler;
class IZKUResourceManager;
class ZKRParticleManager;

// Makes the engine's attachment factories over the services they need; the game registers them
// under their "AttachmentType". It holds references only.
class ZKAttachmentFactoryFactory
{
public:
    ZKAttachmentFactoryFactory(IZKUMessageHandler& bus, IZKUMessageFactory& messages,
                               IZKEntityAttachmentMgr& attachments, IZKUResourceManager const& resources,
                               ZKRParticleManager& particles)
        : mBus(bus), mMessages(messages), mAttachments(attachments), mResources(resources),
          mParticles(particles)
    {
    }

    // Each a new factory owned by the caller, or null when out of memory.
    IZKAttachmentFactory* createParticleAttachmentFactory() const;
    IZKAttachmentFactory* createExistenceStateChangeResponseAttachmentFactory() const;

private:
    IZKUMessageHandler& mBus;
    IZKUMessageFactory& mMessages;
    IZKEntityAttachmentMgr& mAttachments;
    IZKUResourceManager const& mResources;
    ZKRParticleManager& mParticles;
};
