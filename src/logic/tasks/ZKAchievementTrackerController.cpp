/*
 * Listens for completed achievements and starts a particle effect when one concerns its own
 * entity. A message passes through processMessage(), which checks its form, then namesMyEntity(),
 * which follows the payload's key into the game-state data and compares the GUID found there, and
 * last triggerParticleEffect(), which picks the position and dispatches the effect on the bus. The
 * data sources are held by reference and must outlive the controller.
 */
#include "logic/tasks/ZKAchievementTrackerController.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "entity/IZKEntity.h"
#include "logic/gamestate/IZKDataSourceContainer.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

ZKAchievementTrackerController::ZKAchievementTrackerController(IZKUMessageHandler& messageHandler,
                                                               unsigned int id,
                                                               IZKDataSourceContainer const& dataSources,
                                                               ZKEntityHandle const& entity,
                                                               ZKUResourceName const& particleSystem)
    : ZKController(messageHandler, id), mDataSources(dataSources), mEntity(entity),
      mParticleSystem(particleSystem)
{
    messageHandler.subscribeToMessage(ZKAMsg::AchievementCompleted, &getListener());
}

void ZKAchievementTrackerController::processMessage(ZKUMessage const& message)
{
    // The cast below is valid just for a property-map message, so the form is tested as well as
    // the type.
    if (message.getTypeId() != ZKAMsg::AchievementCompleted || !message.isPropertyMapMessage())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const payload =
        static_cast<ZKPropertyMapMessage const&>(message).getVal();
    if (payload && namesMyEntity(*payload))
    {
        triggerParticleEffect();
    }
}

bool ZKAchievementTrackerController::namesMyEntity(IZKPropertyMap const& payload) const
{
    ZKPropertyKey const& key = payload.getPropertyKey(kPropertyKeyToken, ZKPropertyKey::getNullPropertyKey());
    // An absent "PropertyKey" yields the null key. A key with an empty token names no variable, so
    // there is nothing to look up.
    if (key.getToken().empty())
    {
        return false;
    }
    ZKURefCountedConstPtr<IZKPropertyMap> const data = mDataSources.getData(
        payload.getPropertyConst<ZKDataSourceType>(kDataSourceToken, kDataSourceTypeSetting));
    if (!data)
    {
        return false;
    }
    // With 42 stored under the key, the entity with GUID 42 matches and the others do not; an
    // absent variable reads as kInvalidGUID.
    unsigned int const guid = data->getPropertyConst<unsigned int>(key, IZKUGUIDGenerator::kInvalidGUID);
    // An absent variable names no entity, not an entity without GUID.
    return guid != IZKUGUIDGenerator::kInvalidGUID && guid == mEntity.getGUID();
}

void ZKAchievementTrackerController::triggerParticleEffect()
{
    IZKEntity const* const entity = mEntity.getConst();
    // The handle may no longer resolve to an entity; then there is no position to play at.
    if (entity == nullptr)
    {
        return;
    }
    ZKUTransform transform = entity->getWorldTransform();
    ZKStringToken const bone = entity->getStringToken(kBoneForHeadPositionToken, ZKStringToken());
    ZKUTransform animated;
    // The bone's transform goes into a separate variable, so a failed lookup leaves the entity's
    // world transform in use.
    if (!bone.empty() && entity->getAnimatedBoneTransform(bone, animated))
    {
        transform = animated;
    }
    getListener().getMessageHandler().dispatchMessage(
        ZKUParticleAtTransformEventMessage(transform, mParticleSystem, true));
}
