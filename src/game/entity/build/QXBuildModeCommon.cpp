/*
 * Reaches the slots or items of the current setting by a property they carry and acts on them for
 * the build and delete modes. Building goes indirectly: a message with the slot's GUID is
 * dispatched, and its type decides what the receiver does. Effects are applied directly to the
 * items. No list is kept between calls, so each call sees the entities present at that time.
 */
#include "game/entity/build/QXBuildModeCommon.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/build/QXBuildItemOperatorApplier.h"
#include "game/entity/build/QXBuildSlots.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "logic/IZKPropertyMapPredicate.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"


void QXBuildModeCommon::buildAllEntities(IZKPropertyMapPredicate& predicate, unsigned int messageType)
{
    // The list is complete before the first message goes out, so slots created in answer to a
    // message are not visited in this pass.
    for (IZKEntity* const slot : QXBuildSlots::entitiesWith(mSettings, kBuildingPointToken))
    {
        if (predicate.check(*slot))
        {
            dispatchBuildMessage(*slot, messageType);
        }
    }
}

void QXBuildModeCommon::dispatchBuildMessage(IZKEntity const& slot, unsigned int messageType)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
    // QXSharedBuildHandler finds the slot again by this GUID and treats 0 as no slot.
    map->setProperty(kGUIDToken, slot.getId(), kAllocBucketGeneral);
    map->setProperty(kPlayerIDToken, 0, kAllocBucketGeneral);
    mBus.dispatchMessage(ZKPropertyMapMessage(messageType, map));
}

void QXBuildModeCommon::operateOnBuildItems(ZKPropertyKey const& event)
{
    QXBuildItemOperatorApplier const effects(event);
    for (IZKEntity* const item : QXBuildSlots::entitiesWith(mSettings, kBuildingTagsToken))
    {
        effects.apply(item);
    }
}

void QXBuildModeCommon::operateOnBuildItem(unsigned int slotGUID, ZKPropertyKey const& event, bool recurse)
{
    IZKSetting const* const setting = mSettings.getSetting();
    IZKEntityMgr const* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    IZKEntity const* const slot = entities != nullptr ? entities->getEntityByGUID(slotGUID) : nullptr;
    if (slot == nullptr)
    {
        return;
    }
    QXBuildItemOperatorApplier const effects(event);
    // Recursion also takes in what is built below the item; otherwise only the item directly in
    // the slot is affected.
    if (recurse)
    {
        effects.applyRecursive(QXBuildSlots::itemOf(*slot));
    }
    else
    {
        effects.apply(QXBuildSlots::itemOf(*slot));
    }
}
