#pragma once

class IZKAttachmentFactory;
class IZKEntityAttachmentMgr;
class IZKSoundEmitterFactory;
class IZKSoundEmitterManager;
class IZKSoundManager;
class IZKUGUIDGenerator;
class IZKUMessageFactory;
class IZKUMessageHandler;
class IZKUResourceManager;
class ZKRParticleManager;

// Makes the engine's attachment factories over the services they need; the game registers them
// under their "AttachmentType". It holds references only.
class ZKAttachmentFactoryFactory
{
public:
    // What the sound-emitter attachments play through.
    struct Sounds
    {
        IZKSoundManager& sound;
        IZKSoundEmitterManager& emitters;
        IZKSoundEmitterFactory const& emitterFactory;
        IZKUGUIDGenerator& guids;
    };

    // Without sounds there is no sound-emitter attachment factory.
    ZKAttachmentFactoryFactory(IZKUMessageHandler& bus, IZKUMessageFactory& messages,
                               IZKEntityAttachmentMgr& attachments, Sounds const* sounds,
                               IZKUResourceManager const& resources, ZKRParticleManager& particles)
        : mBus(bus), mMessages(messages), mAttachments(attachments), mpSounds(sounds), mResources(resources),
          mParticles(particles)
    {
    }

    // Each a new factory owned by the caller, or null when out of memory.
    IZKAttachmentFactory* createSoundEmitterAttachmentFactory() const;
    IZKAttachmentFactory* createParticleAttachmentFactory() const;
    IZKAttachmentFactory* createExistenceStateChangeResponseAttachmentFactory() const;

private:
    IZKUMessageHandler& mBus;
    IZKUMessageFactory& mMessages;
    IZKEntityAttachmentMgr& mAttachments;
    Sounds const* mpSounds;
    IZKUResourceManager const& mResources;
    ZKRParticleManager& mParticles;
};
