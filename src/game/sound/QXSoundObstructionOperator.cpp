/*
 * Works out how much the entities between listener and emitter muffle a sound. World messages
 * maintain a group of entities that carry sound data, and updateSoundEmitter() casts its ray
 * against that group only, not the whole world. getObstructionValues() serves both sides: it
 * decides who joins the group and reads the values of those the ray hits.
 */
#include "game/sound/QXSoundObstructionOperator.h"

#include "core/math/ZKULineSegment.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "entity/IZKEntity.h"
#include "entity/ZKEntityRayCollideOperator.h"
#include "game/app/registry/QXPropKeys.h"
#include "sound/IZKSoundEmitter.h"
#include "sound/IZKSoundManager.h"

#include <algorithm>

namespace
{
// Below this distance the emitter counts as being at the listener, where the ray would have no
// usable direction.
constexpr float kMinimumDistance = 0.00001f;
}

// The group is filled by messages alone, so this object must exist before the entities enter the
// world; those already there are not picked up.
QXSoundObstructionOperator::QXSoundObstructionOperator(IZKUMessageHandler& bus, IZKSoundManager& sound)
    : ZKUListener(bus), mSound(sound), mObstructingEntities(bus)
{
    bus.subscribeToMessage(ZKAMsg::EntityAddedToWorld, this);
    bus.subscribeToMessage(ZKAMsg::EntityRemovedFromWorld, this);
}

QXSoundObstructionOperator::~QXSoundObstructionOperator()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::EntityAddedToWorld, this);
    getMessageHandler().unsubscribeToMessage(ZKAMsg::EntityRemovedFromWorld, this);
}

bool QXSoundObstructionOperator::getObstructionValues(IZKEntity const* entity, float& occlusion,
                                                      float& obstruction)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const data =
        entity != nullptr ? entity->getPropertyMapConst(kSoundDataToken, nullptr) : nullptr;
    if (!data)
    {
        return false;
    }
    obstruction = data->getFloat(kSoundObstructionToken, 0.0f);
    occlusion = data->getFloat(kSoundOcclusionToken, 0.0f);
    return true;
}

void QXSoundObstructionOperator::updateSoundEmitter(IZKSoundEmitter& emitter)
{
    float occlusionMaximum = 0.0f;
    float obstructionMaximum = 0.0f;
    ZKUVector3 const listener = mSound.getListenerPosition();
    ZKUVector3 const toEmitter = emitter.getWorldPos() - listener;
    float const distance = toEmitter.length();
    if (emitter.isSupposedToReceiveObstructionUpdates() && distance > kMinimumDistance)
    {
        ZKEntityRayCollideOperator ray(ZKULineSegment(listener, toEmitter), distance);
        IZKEntityGroup::EntityList hits;
        mObstructingEntities.findMatchingEntities(ray, hits);
        for (IZKEntity const* const entity : hits)
        {
            float occlusion = 0.0f;
            float obstruction = 0.0f;
            if (getObstructionValues(entity, occlusion, obstruction))
            {
                // The two maxima are taken separately and may come from different entities: hits
                // with occlusion 0.3 and 0.6 and obstruction 0.8 and 0.1 give 0.6 and 0.8. Values
                // do not add up, so a row of objects muffles no more than its strongest members.
                occlusionMaximum = std::max(occlusionMaximum, occlusion);
                obstructionMaximum = std::max(obstructionMaximum, obstruction);
            }
        }
    }
    // The emitter takes its first value as the obstruction: the largest occlusion goes there.
    emitter.setListenerSoundObstructionValues(occlusionMaximum, obstructionMaximum, 0);
}

void QXSoundObstructionOperator::processMessage(ZKUMessage const& message)
{
    auto const* const handle = dynamic_cast<ZKUEntityHandleMessage const*>(&message);
    if (handle == nullptr)
    {
        return;
    }
    ZKEntityHandle entityHandle = handle->getEntity();
    // The handle yields null when its entity can no longer be found, and there is then nothing to
    // add or remove.
    IZKEntity* const entity = entityHandle.operator->();
    if (entity == nullptr)
    {
        return;
    }
    float occlusion = 0.0f;
    float obstruction = 0.0f;
    if (message.getTypeId() == ZKAMsg::EntityAddedToWorld)
    {
        // Only the result matters here; the values are read again at each ray hit, so later
        // changes to the data take effect.
        if (getObstructionValues(entity, occlusion, obstruction))
        {
            mObstructingEntities.addEntityToGroup(entity);
        }
    }
    else if (message.getTypeId() == ZKAMsg::EntityRemovedFromWorld)
    {
        // Removal does not ask for sound data, so an entity that lost its data while in the world
        // still leaves the group.
        mObstructingEntities.removeEntityFromGroup(entity);
    }
}
