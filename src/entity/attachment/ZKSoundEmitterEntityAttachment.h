#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKStringToken.h"
#include "sound/IZKSoundEmitterEntityAttachment.h"

class IZKAPositionUpdater;
class IZKEntityAttachmentRegistry;
class IZKPropertyMap;
class IZKSoundEmitter;
class IZKSoundEmitterFactory;
class IZKSoundEmitterManager;
class IZKSoundManager;
class IZKUGUIDGenerator;
class ZKUMsgPlaySoundFromEntity;
class ZKUSetSoundPropertyForEntityMessage;

// An emitter made from the attachment's data that follows its entity (the base transform, or the
// named bone) and plays the "PlaySoundFromEntity" and sets the "SetSoundPropertyForEntity" sent
// to the entity's GUID: those naming this attachment, or, naming none, when its data's
// "DefaultBus" is set. The emitter is named "<data name>-<attachment name>-<GUID>" and lives in
// the emitter manager's group of the GUID; it is active while the entity is in the world.
class ZKSoundEmitterEntityAttachment : public IZKSoundEmitterEntityAttachment, public ZKUListener
{
public:
    static constexpr int kPositionAllocBucket = 53;

    // Without an emitter (data of no known emitter type) it plays nothing, which it reports.
    ZKSoundEmitterEntityAttachment(IZKUMessageHandler& bus, IZKEntityAttachmentRegistry& registry,
                                   ZKStringToken const& attachmentName, ZKStringToken const& boneName,
                                   ZKURefCountedPtr<IZKPropertyMap> data, IZKSoundManager& sound,
                                   IZKSoundEmitterManager& emitters,
                                   IZKSoundEmitterFactory const& emitterFactory, IZKEntity const& entity,
                                   IZKUGUIDGenerator& guids);
    // Unregisters and has the emitter manager delete the emitter.
    ~ZKSoundEmitterEntityAttachment() override;

    // Moves the emitter to where the entity (or bone) stands.
    void update() override;
    ZKStringToken const& getAttachmentName() const override { return mAttachmentName; }
    void handleEntityAddedToWorld() override;
    void handleEntityRemovedFromWorld() override;
    IZKEntity const* getEntity() const override { return &mEntity; }
    void processMessage(ZKUMessage const& message) override;

    IZKSoundEmitter* getEmitter() const override { return mpEmitter; }

private:
    bool isAddressed(ZKStringToken const& attachmentName) const;
    void handlePlaySoundFromEntity(ZKUMsgPlaySoundFromEntity const& message);
    void handleSetSoundPropertyForEntity(ZKUSetSoundPropertyForEntityMessage const& message);
    void setAnimalSwitches();

    IZKEntityAttachmentRegistry& mRegistry;
    IZKSoundEmitterManager& mEmitters;
    ZKStringToken mAttachmentName;
    unsigned int mEntityGUID;
    IZKEntity const& mEntity;
    IZKSoundEmitter* mpEmitter;
    IZKAPositionUpdater* mpPosition;
    bool mDefaultBus;
};
