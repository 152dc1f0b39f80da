/*
 * Answers three message types by finding a sound token in an entity's data and playing it, either
 * as a 2D sound or through an emitter placed in the world. processMessage() drops messages without
 * a map and routes the others. A pick-up request names its entity directly, while the other two
 * give a GUID and a key and share getRequestedSound(). All look-ups refill the same mSoundData
 * list, which getRequestedSound() inspects right after a failed search, so no other look-up may
 * come between the two.
 */
#include "game/tools/QXGameUISoundResponder.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsg.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "game/tools/QXEntityOnCursorRequest.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "sound/IZKSoundEmitter.h"
#include "sound/IZKSoundEmitterManager.h"
#include "sound/IZKSoundManager.h"

namespace
{
bool hasValue(IZKPropertyMap const& map, ZKPropertyKey const& key)
{
    // A missing key yields the shared null property, so comparing addresses shows whether the key
    // is present without reading its value.
    return &map[key] != &ZKPropertyValue::getNullProperty();
}
} // namespace

QXGameUISoundResponder::QXGameUISoundResponder(IZKUMessageHandler& bus, IZKSoundManager& sound,
                                               IZKSoundEmitterManager& emitters,
                                               IZKSettingManager const& settings, IZKErrorHandler& errors)
    : ZKUListener(bus), mSound(sound), mEmitters(emitters), mSettings(settings), mErrors(errors)
{
    for (unsigned int type : {ZKUMsg::PlaySoundFromEntityData, ZKUMsg::ApplyGlobalSoundEventFromEntityData,
                              ZKAMsg::PutEntityOnCursor})
    {
        bus.subscribeToMessage(type, this);
    }
}

void QXGameUISoundResponder::processMessage(ZKUMessage const& message)
{
    // A message made from data may carry one of these names without a map.
    auto const* mapMessage = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    if (mapMessage == nullptr || mapMessage->getVal().get() == nullptr)
    {
        return;
    }
    IZKPropertyMap const& map = *mapMessage->getVal();
    unsigned int const type = message.getTypeId();
    if (type == ZKAMsg::PutEntityOnCursor)
    {
        handlePickingUpItem(map);
    }
    else if (type == ZKUMsg::PlaySoundFromEntityData)
    {
        handlePlaySoundFromEntityDataByGUID(map);
    }
    else if (type == ZKUMsg::ApplyGlobalSoundEventFromEntityData)
    {
        handleApplyGlobalSoundEventFromEntityData(map);
    }
}

bool QXGameUISoundResponder::getSoundPropertyFromEntity(IZKEntity const* entity, ZKPropertyKey const& key,
                                                        ZKStringToken& out)
{
    if (entity == nullptr)
    {
        return false;
    }
    // Emptied first so that the list describes this entity alone, which the missing-data report
    // depends on.
    mSoundData.clear();
    entity->getProperties(kEntitySoundDataToken, mSoundData);
    for (ZKPropertyValue const* value : mSoundData)
    {
        auto const* soundData =
            value != nullptr ? value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        // A null value, a value of another type, a null map or a map without the key only moves
        // the search on. If the first map lacks the key and the second has it, the second one's
        // sound is used.
        if (soundData != nullptr && soundData->get() != nullptr && hasValue(**soundData, key))
        {
            // The output is written only on success; on failure the caller's token keeps its
            // value.
            out = (*soundData)->getStringToken(key);
            return true;
        }
    }
    return false;
}

IZKEntity* QXGameUISoundResponder::getEntityFromMessageData(IZKPropertyMap const& map) const
{
    IZKSetting const* setting = mSettings.getSetting();
    // Without a current setting there is no entity manager to ask, and the result is null.
    IZKEntityMgr const* entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    return entities != nullptr ? entities->getEntityByGUID(map.getUnsignedInt(kGUIDToken)) : nullptr;
}

void QXGameUISoundResponder::handlePickingUpItem(IZKPropertyMap const& map)
{
    ZKStringToken sound;
    // This path does not go through getRequestedSound(), so an item without sound data is silent
    // here and is not reported.
    if (getSoundPropertyFromEntity(QXEntityOnCursorRequest::entity(map), kEntityPickUpSoundToken,
                                   sound))
    {
        mSound.play2DSound(sound, false);
    }
}

void QXGameUISoundResponder::handlePlaySoundFromEntityDataByGUID(IZKPropertyMap const& map)
{
    ZKStringToken sound;
    // The sound is settled before an emitter is requested, so a request that names no sound takes
    // none.
    if (!getRequestedSound(map, sound))
    {
        return;
    }
    IZKSoundEmitter* emitter = mEmitters.getOneUseSoundEmitter();
    if (emitter == nullptr)
    {
        return;
    }
    ZKUTransform const identity;
    // The default-constructed transform stands in when the request carries no place of its own.
    ZKUTransform const place = map.getZKUTransform(kTransformToken, identity);
    ZKUVector3 facing;
    place.getAxisForward(facing);
    // Position and facing are set before the sound is emitted, so that it starts in the right
    // place.
    emitter->setWorldPos(place.getTranslation());
    emitter->setFacingDir(facing);
    emitter->emitSound(sound);
}

void QXGameUISoundResponder::handleApplyGlobalSoundEventFromEntityData(IZKPropertyMap const& map)
{
    ZKStringToken sound;
    if (getRequestedSound(map, sound))
    {
        mSound.play2DSound(sound, false);
    }
}

bool QXGameUISoundResponder::getRequestedSound(IZKPropertyMap const& map, ZKStringToken& out)
{
    // A request without a sound key fails quietly, before the entity is looked up.
    if (!hasValue(map, kEntitySoundDataKeyToken))
    {
        return false;
    }
    IZKEntity const* const entity = getEntityFromMessageData(map);
    if (getSoundPropertyFromEntity(entity, map.getPropertyKey(kEntitySoundDataKeyToken), out))
    {
        return true;
    }
    // The list still holds what the search just collected. The entity is tested first because a
    // null one makes the search return before it clears the list, leaving an earlier entity's data
    // in it. An entity that has sound data but not this key is not reported.
    if (entity != nullptr && mSoundData.empty())
    {
        reportMissingSoundData(*entity);
    }
    return false;
}

void QXGameUISoundResponder::reportMissingSoundData(IZKEntity const& entity)
{
    ZKString description;
    description.convert(entity.getDescriptionName().c_str());
    // The insertion fails for a description already in the set, so ten entities with the same
    // description lead to one report. Names are never removed, so this holds for the responder's
    // lifetime.
    if (!mReportedDescriptions.insert(description.c_str()).second)
    {
        return;
    }
    ZKString text;
    text.printf("Entity sounds: \"%s\" has no \"EntitySoundData\"; its sounds play nothing",
                description.c_str());
    mErrors.report(text.c_str());
}
