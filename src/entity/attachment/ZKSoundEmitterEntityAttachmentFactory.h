/*
 * Declares a factory that holds the sound, message and registry services, so that a caller of
 * create supplies only what differs from one attachment to the next.
 */
#pragma once
#include "entity/attachment/IZKAttachmentFactory.h"

class IZKEntityAttachmentRegistry;
class IZKSoundEmitterFactory;
class IZKSoundEmitterManager;
class IZKSoundManager;
class IZKUGUIDGenerator;
class IZKUMessageHandler;

// Makes sound-emitter attachments ("AttachmentType" 4) from their descriptions, which carry the
// emitter's data.
class ZKSoundEmitterEntityAttachmentFactory : public IZKAttachmentFactory
{
public:
    ZKSoundEmitterEntityAttachmentFactory(IZKUMessageHandler& bus, IZKEntityAttachmentRegistry& registry,
                                          IZKSoundManager& sound, IZKSoundEmitterManager& emitters,
                                          IZKSoundEmitterFactory const& emitterFactory,
                                          IZKUGUIDGenerator& guids)
        : mBus(bus), mRegistry(registry), mSound(sound), mEmitters(emitters), mEmitterFactory(emitterFactory),
          mGUIDs(guids)
    {
    }

    // Null without an entity.
    IZKAttachment* create(ZKStringToken const& attachmentName, ZKStringToken const& boneName,
                          ZKURefCountedPtr<IZKPropertyMap> description, IZKEntity const* entity) override;

private:
    // The attachments keep the bus, the registry and the emitter manager and use them again in
    // their destructors, so these three must outlive every attachment made here.
    IZKUMessageHandler& mBus;
    IZKEntityAttachmentRegistry& mRegistry;
    // Passed on, like the emitter factory and the GUID generator, for making the emitter; the
    // attachment itself keeps no reference to these three.
    IZKSoundManager& mSound;
    IZKSoundEmitterManager& mEmitters;
    IZKSoundEmitterFactory const& mEmitterFactory;
    IZKUGUIDGenerator& mGUIDs;
};
