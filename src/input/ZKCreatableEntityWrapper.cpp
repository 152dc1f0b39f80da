/*
 * Builds the creation map and precaches from it once, then creates and destroys the entity as
 * often as asked. mEntity links the two calls: creation stores the entity there, removal hands it
 * to the manager and clears it.
 */
#include "input/ZKCreatableEntityWrapper.h"

#include "core/string/ZKIdentifier.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/ZKEntityVectorGroup.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "resource/IZKUResourceManager.h"
#include "resource/ZKEntityPrecacheData.h"

namespace
{
constexpr auto kCreatableBucket = static_cast<eAllocBucket>(13);
}

ZKCreatableEntityWrapper::ZKCreatableEntityWrapper(IZKSettingManager const& settings,
                                                   IZKUResourceManager& resources,
                                                   ZKStringToken const& description,
                                                   ZKStringToken const& name, IZKUMessageHandler& bus)
    : mSettings(settings), mBus(bus), mCreation(ZKPropertyMapFactory().createPropertyMap(kCreatableBucket))
{
    mCreation->setProperty(kDescriptionToken, description, kCreatableBucket);
    mCreation->setProperty(kNameToken, name, kCreatableBucket);
    // Comes after both keys are set, since this map is what the resource manager is given to
    // precache from.
    mPrecache.reset(resources.precacheEntity(*mCreation));
}

// Defined here because the unique_ptr needs the full type of ZKEntityPrecacheData to delete it,
// and the header only declares that type.
ZKCreatableEntityWrapper::~ZKCreatableEntityWrapper() = default;

IZKEntityMgr* ZKCreatableEntityWrapper::entityManager() const
{
    // Looked up on every call, so a change of setting is followed.
    IZKSetting const* const setting = mSettings.getSetting();
    return setting != nullptr ? setting->getEntityManager() : nullptr;
}

// Remove an earlier entity first: this overwrites mEntity, and the earlier one could then no
// longer be removed through here.
void ZKCreatableEntityWrapper::addEntityToWorld()
{
    IZKEntityMgr* const entities = entityManager();
    if (entities == nullptr)
    {
        return;
    }
    // The entity manager keeps the entity; the group only gathers what one creation made.
    ZKEntityVectorGroup made(mBus);
    ZKEntityHandle handle =
        entities->createEntityAddToGroup(mCreation, ZKIdentifier::sInvalidIdentifier, made, 0);
    mEntity = handle.operator->();
}

void ZKCreatableEntityWrapper::removeEntityFromWorld()
{
    IZKEntity* const entity = mEntity.get();
    IZKEntityMgr* const entities = entityManager();
    // An entity that has already died reads as null, so the manager is not asked to destroy it
    // again.
    if (entity != nullptr && entities != nullptr)
    {
        entities->destroyEntity(entity);
    }
    mEntity = nullptr;
}
