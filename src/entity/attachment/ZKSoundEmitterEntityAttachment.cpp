/*
 * Lets an entity play sounds through an emitter that follows it. The constructor makes the emitter
 * and a position source, subscribes to the two sound messages sent to the entity's GUID, registers
 * for updates and hands the emitter to the manager. Each update copies the position and facing to
 * the emitter, while world notifications switch it on and off. Messages pass through isAddressed
 * before they reach the emitter. Without an emitter the object still subscribes and registers, but
 * each of these paths stops early.
 */
#include "entity/attachment/ZKSoundEmitterEntityAttachment.h"

#include "console/OS.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUMsgPlaySoundFromEntity.h"
#include "core/message/ZKUSetSoundPropertyForEntityMessage.h"
#include "core/string/ZKIdentifier.h"
#include "entity/IZKEntity.h"
#include "entity/attachment/ZKAPositionUpdaterByBaseTransform.h"
#include "entity/attachment/ZKAPositionUpdaterByBone.h"
#include "game/entity/IZKEntityAttachmentRegistry.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "sound/IZKSoundEmitter.h"
#include "sound/IZKSoundEmitterFactory.h"
#include "sound/IZKSoundEmitterManager.h"

#include <string>

namespace
{
constexpr unsigned int kNoGUID = 0;

// Uses the GUID's decimal text as the group name, so GUID 42 gives the group "42" and all sound
// attachments of one entity share it.
ZKIdentifier groupOf(unsigned int guid)
{
    return ZKIdentifier(ZKStringToken(std::to_string(guid).c_str()));
}
} // namespace

ZKSoundEmitterEntityAttachment::ZKSoundEmitterEntityAttachment(
    IZKUMessageHandler& bus, IZKEntityAttachmentRegistry& registry, ZKStringToken const& attachmentName,
    ZKStringToken const& boneName, ZKURefCountedPtr<IZKPropertyMap> data, IZKSoundManager& sound,
    IZKSoundEmitterManager& emitters, IZKSoundEmitterFactory const& emitterFactory, IZKEntity const& entity,
    IZKUGUIDGenerator& guids)
    : ZKUListener(bus), mRegistry(registry), mEmitters(emitters), mAttachmentName(attachmentName),
      mEntityGUID(entity.getUnsignedInt(kGUIDToken, kNoGUID)), mEntity(entity),
      mpEmitter(emitterFactory.createEmitterFromPropertyMap(data, sound, emitters, guids)),
      mpPosition(nullptr), mDefaultBus(false)
{
    std::string const guid = std::to_string(mEntityGUID);
    if (mpEmitter != nullptr)
    {
        // Data named "Roar" on attachment "Mouth" of entity 42 gives "Roar-Mouth-42", which keeps
        // apart the emitters of entities that share the same data.
        std::string const name = std::string(mpEmitter->getEmitterName().getStr().c_str()) + "-" +
                                 attachmentName.getStr().c_str() + "-" + guid;
        mpEmitter->setName(ZKStringToken(name.c_str()));
    }
    bool const none = false;
    // Without data the attachment does not answer messages that name no attachment.
    mDefaultBus = data && data->getBool(kDefaultBusToken, none);
    auto const bucket = static_cast<eAllocBucket>(kPositionAllocBucket);
    // The cast gives both branches of the conditional the same pointer type; without it the two
    // updater classes would not match.
    mpPosition =
        boneName.empty()
            ? static_cast<IZKAPositionUpdater*>(new (bucket) ZKAPositionUpdaterByBaseTransform(entity))
            : new (bucket) ZKAPositionUpdaterByBone(entity, boneName);
    bus.subscribeToTargetedMessage(mEntityGUID, ZKUMsg::PlaySoundFromEntity, this);
    bus.subscribeToTargetedMessage(mEntityGUID, ZKUMsg::SetSoundPropertyForEntity, this);
    mRegistry.registerAttachment(this);
    if (mpEmitter != nullptr)
    {
        // From here on the manager is responsible for deleting the emitter, and the destructor
        // only asks it to do so.
        mEmitters.addEmitter(mpEmitter, groupOf(mEntityGUID));
    }
    else
    {
        OSReport("Sound emitter attachment %s of entity %u: its data names no emitter type this game makes; "
                 "it plays nothing\n",
                 attachmentName.getStr().c_str(), mEntityGUID);
    }
}

ZKSoundEmitterEntityAttachment::~ZKSoundEmitterEntityAttachment()
{
    // Undoes both subscriptions of the constructor with the same GUID, which was stored there and
    // so does not depend on the entity's current properties.
    getMessageHandler().unsubscribeToTargetedMessage(mEntityGUID, ZKUMsg::PlaySoundFromEntity, this);
    getMessageHandler().unsubscribeToTargetedMessage(mEntityGUID, ZKUMsg::SetSoundPropertyForEntity, this);
    delete mpPosition;
    mRegistry.unregisterAttachment(this);
    mEmitters.removeEmitter(mpEmitter);
}

void ZKSoundEmitterEntityAttachment::update()
{
    if (mpEmitter == nullptr)
    {
        return;
    }
    ZKUVector3 position;
    ZKUVector3 direction;
    mpPosition->getPositionInfo(position, direction);
    mpEmitter->setWorldPos(position);
    mpEmitter->setFacingDir(direction);
}

void ZKSoundEmitterEntityAttachment::handleEntityAddedToWorld()
{
    if (mpEmitter != nullptr)
    {
        mpEmitter->setActive(true);
    }
}

void ZKSoundEmitterEntityAttachment::handleEntityRemovedFromWorld()
{
    if (mpEmitter != nullptr)
    {
        mpEmitter->setActive(false);
    }
}

// An attachment named "Mouth" accepts "Mouth" and refuses "Tail"; an empty name is accepted only
// with the default bus flag. The emitter test comes first, so the handlers and setAnimalSwitches
// can use the emitter without checking it again.
bool ZKSoundEmitterEntityAttachment::isAddressed(ZKStringToken const& attachmentName) const
{
    return mpEmitter != nullptr && (attachmentName.empty() ? mDefaultBus : attachmentName == mAttachmentName);
}

// The casts pick the handler by the message's real class, and a message of any other class is
// ignored.
void ZKSoundEmitterEntityAttachment::processMessage(ZKUMessage const& message)
{
    if (auto const* const play = dynamic_cast<ZKUMsgPlaySoundFromEntity const*>(&message))
    {
        handlePlaySoundFromEntity(*play);
    }
    else if (auto const* const set = dynamic_cast<ZKUSetSoundPropertyForEntityMessage const*>(&message))
    {
        handleSetSoundPropertyForEntity(*set);
    }
}

// Sends the animal's family, age and voice to the emitter as sound properties. It must be called
// only with an emitter present.
void ZKSoundEmitterEntityAttachment::setAnimalSwitches()
{
    ZKStringToken const& family = mEntity.getStringToken(kAnimalFamilyToken, ZKStringToken::sEmptyString);
    // An entity without an animal family is not treated as an animal and sends none of the
    // properties.
    if (family.empty())
    {
        return;
    }
    // The tokens are static, so they are built on the first call that gets this far and reused
    // afterwards.
    static ZKStringToken const sType("Animal_Type");
    static ZKStringToken const sAge("Animal_Age");
    static ZKStringToken const sYoung("Young");
    static ZKStringToken const sAdult("Adult");
    static ZKStringToken const sPersonality("VocalPersonality_Type");
    static ZKStringToken const sPersonalities[] = {ZKStringToken("VocalPersonality_Low"),
                                                   ZKStringToken("VocalPersonality_Med"),
                                                   ZKStringToken("VocalPersonality_High")};
    // An entity without the baby flag counts as an adult.
    bool const adult = false;
    mpEmitter->sendSoundPropertyValueToSoundMgr(sType, family);
    mpEmitter->sendSoundPropertyValueToSoundMgr(sAge,
                                                mEntity.getBool(kIsBabyAnimalToken, adult) ? sYoung : sAdult);
    int const none = -1;
    int const personality = mEntity.getInt(kPersonalityAudioToken, none);
    // The range check protects the array index. A value of 1 sends "VocalPersonality_Med", while a
    // missing property gives -1 and sends no personality.
    if (personality >= 0 && personality < 3)
    {
        mpEmitter->sendSoundPropertyValueToSoundMgr(sPersonality, sPersonalities[personality]);
    }
}

void ZKSoundEmitterEntityAttachment::handlePlaySoundFromEntity(ZKUMsgPlaySoundFromEntity const& message)
{
    if (!isAddressed(message.getEmitter()))
    {
        return;
    }
    // Sent before every sound, so that it plays with the animal's present state, such as a baby
    // that has since grown up.
    setAnimalSwitches();
    // A nonzero id wins over the event name. The name in the message's map is used only when both
    // are unset, and an event is emitted in every remaining case.
    if (message.getSoundId() != 0)
    {
        mpEmitter->emitSound(message.getSoundId());
    }
    else if (message.getSoundEvent().empty() && message.getVal())
    {
        mpEmitter->emitSound(message.getVal()->getStringToken(kSoundNameToken, ZKStringToken::sEmptyString));
    }
    else
    {
        mpEmitter->emitSound(message.getSoundEvent());
    }
}

void ZKSoundEmitterEntityAttachment::handleSetSoundPropertyForEntity(
    ZKUSetSoundPropertyForEntityMessage const& message)
{
    if (!isAddressed(message.getAttachmentName()))
    {
        return;
    }
    // Text wins over the number. An empty text means the numeric value is sent, so this message
    // cannot set a property to empty text.
    if (!message.getStringValue().empty())
    {
        mpEmitter->sendSoundPropertyValueToSoundMgr(message.getPropertyName(), message.getStringValue());
    }
    else
    {
        mpEmitter->sendSoundPropertyValueToSoundMgr(message.getPropertyName(), message.getNumericValue());
    }
}
