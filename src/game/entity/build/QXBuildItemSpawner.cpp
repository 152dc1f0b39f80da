/*
 * Puts an item entity into a build slot and takes it out again. spawnEntityInSlot creates the
 * entity from a property map, attaches it, and then runs its helpers in a fixed order, because
 * each reads from the slot or the item what an earlier one wrote. The two flags set from outside,
 * instant placement and build mode, must be set before a spawn: they decide which effects run and
 * what is stamped on the item. Items for the child slots are not made here but requested by
 * message. Removal runs the item's effects first and only then undoes the links.
 */
#include "game/entity/build/QXBuildItemSpawner.h"

#include "ai/JVRMsg.h"
#include "core/file/ZKUResourceName.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/string/ZKIdentifier.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/ZKABuildData.h"
#include "entity/render/IZKViewRenderer.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/IZKControllerManager.h"
#include "game/entity/IZKEntityAttachmentMgr.h"
#include "game/entity/build/QXBuildItemOperatorApplier.h"
#include "game/entity/build/QXBuildSlots.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "property/cache/IZKUPropertyMapCache.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
ZKURefCountedPtr<IZKPropertyMap> newMap()
{
    return ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
}
} // namespace

QXBuildItemSpawner::QXBuildItemSpawner(Services const& services)
    : mChildSpawn(newMap()), mDelayedSend(newMap()), mServices(services)
{
    // The delayed message is built once around mChildSpawn; sendDelayedSpawnMessage later fills in
    // only the entity handle and the delay.
    ZKURefCountedPtr<ZKUMessage> const message(new (kAllocBucketGeneral)
                                                    ZKPropertyMapMessage(QXMessageTypes::SpawnChildBuildItems, mChildSpawn));
    mDelayedSend->setProperty(kMessageToken, message, kAllocBucketGeneral);
}

IZKEntityMgr* QXBuildItemSpawner::entities() const
{
    // Looked up on each call, so that the manager is the one of the setting current at that
    // moment; null when there is no setting.
    IZKSetting const* const setting = mServices.settings.getSetting();
    return setting != nullptr ? setting->getEntityManager() : nullptr;
}

ZKEntityHandle QXBuildItemSpawner::spawnEntityInSlot(IZKEntity& slot, ZKUResourceName const& resource,
                                                     ZKPropertyKey const& event, int playerID, bool preview)
{
    IZKEntityMgr* const manager = entities();
    // Leaves before the slot is touched. Callers pass an invalid resource when nothing is to be
    // built, and the slot then stays as removeEntityInSlot left it.
    if (!resource.isValid() || manager == nullptr)
    {
        return {};
    }
    ZKEntityHandle handle = manager->createEntity(describeItem(slot, resource, preview), ZKIdentifier::sInvalidIdentifier,
                                                  IZKUGUIDGenerator::kInvalidGUID);
    IZKEntity* const item = handle.operator->();
    if (item == nullptr)
    {
        return handle;
    }
    mServices.attachments.parentAttachment(item, &slot, ZKStringToken(), ZKUTransform::identity());
    // Has to come before the next two calls: saveInstanceData reaches the item through the slot's
    // "SpawnedEntity" and uses it without a null test, and initializeChildSlots takes depth and
    // preview root from the item.
    markSlotAndItem(slot, *item, playerID);
    saveInstanceData(slot, resource);
    initializeChildSlots(*item);
    if (!mPlacingInstantly)
    {
        startEffects(handle, event, preview);
    }
    // A preview gets the spawn effects even when placed instantly. A real item placed instantly
    // gets none of the three steps here: no start effects, no spawn effects and no announcement.
    if (preview || !mPlacingInstantly)
    {
        QXBuildItemOperatorApplier(kOnSpawnToken).apply(item);
    }
    if (!preview && !mPlacingInstantly)
    {
        announceBuilt(*item);
    }
    return handle;
}

// Without a "Name" of its own the item is called by its description's.
ZKURefCountedPtr<IZKPropertyMap> QXBuildItemSpawner::describeItem(IZKEntity& slot, ZKUResourceName const& resource,
                                                                  bool preview) const
{
    ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
    map->setProperty(kTransformToken, slot.getZKUTransform(kTransformToken, ZKUTransform::identity()),
                     kAllocBucketGeneral);
    map->setProperty(kDescriptionNameToken, resource.getStr(), kAllocBucketGeneral);
    map->setProperty(kPreviewBuildItemToken, preview, kAllocBucketGeneral);
    map->setProperty(kDoNotDupeEntityInstanceToken, true, kAllocBucketGeneral);
    // The parent is the slot. QXSharedBuildHandler::deleteItem finds the slot again through this
    // value, and initializeChildSlots hands it on to the item's own slots.
    map->setProperty(kParentGUIDToken, slot.getId(), kAllocBucketGeneral);
    return map;
}

void QXBuildItemSpawner::markSlotAndItem(IZKEntity& slot, IZKEntity& item, int playerID)
{
    slot.setProperty(kSpawnedEntityToken, ZKEntityHandle(&item, entities()), kAllocBucketGeneral);
    slot.setProperty(kLastBuildTimeToken, mServices.time.getGameTime(), kAllocBucketGeneral);
    // The depth goes from slot to item unchanged and falls by one only on the way to the child
    // slots. A slot without a value counts as 3, so its item has 3, the child slots 2, and the
    // items in those 2 again.
    item.setProperty(kMaxDepthToken, slot.getInt(kMaxDepthToken, kDefaultMaxDepth), kAllocBucketGeneral);
    // 0 outside a preview tree; inside one it is the GUID of the slot where the tree starts.
    item.setProperty(kRootPreviewGUIDToken, slot.getUnsignedInt(kRootPreviewGUIDToken, 0u), kAllocBucketGeneral);
    item.setProperty(kInBuildModeToken, mBuildMode, kAllocBucketGeneral);
    item.setProperty(kCanCycleToNothingToken, slot.getBool(kCanCycleToNothingToken, true), kAllocBucketGeneral);
    item.setProperty(kPlayerIDToken, playerID, kAllocBucketGeneral);
    slot.setProperty(kInteractionDisabledToken, true, kAllocBucketGeneral);
}

// A preview records the real item behind it; the root of a preview tree is transient, so that the
// record goes again before anything is saved.
void QXBuildItemSpawner::saveInstanceData(IZKEntity const& slot, ZKUResourceName const& resource)
{
    // The last argument to ZKABuildData is true just for the root of a preview tree. If slot 40
    // starts the tree, both it and its child slot 42 carry root 40: 40 equals 40, but 42 does not,
    // so only slot 40's record is marked.
    unsigned int const guid = slot.getId();
    bool const preview = QXBuildSlots::itemOf(slot)->getBool(kPreviewBuildItemToken, false);
    ZKUResourceName const item =
        preview ? slot.getPropertyConst<ZKUResourceName>(kBuildItemResourceToken, ZKUResourceName()) : resource;
    mServices.instanceData.addBuildData(ZKABuildData(slot.getStringToken(kNameToken, ZKStringToken()), guid, item,
                                                     slot.getUnsignedInt(kParentSlotGUIDToken, 0u),
                                                     slot.getBool(kBuildItemsRememberedToken, false),
                                                     guid == slot.getUnsignedInt(kRootPreviewGUIDToken, 0u)));
}

void QXBuildItemSpawner::initializeChildSlots(IZKEntity& item)
{
    // This is the GUID of the slot that holds the item, not of the item itself. With item 41 in
    // slot 40, a child slot 42 gets 40 as its parent slot.
    unsigned int const parent = item.getUnsignedInt(kParentGUIDToken, 0u);
    int const depth = item.getInt(kMaxDepthToken, kDefaultMaxDepth) - 1;
    unsigned int const root = item.getUnsignedInt(kRootPreviewGUIDToken, 0u);
    for (IZKEntity* const child : QXBuildSlots::attachedTo(item))
    {
        // Other attachments of the item are left untouched.
        if (QXBuildSlots::isSlot(*child))
        {
            child->setProperty(kParentSlotGUIDToken, parent, kAllocBucketGeneral);
            child->setProperty(kMaxDepthToken, depth, kAllocBucketGeneral);
            child->setProperty(kRootPreviewGUIDToken, root, kAllocBucketGeneral);
        }
    }
}

void QXBuildItemSpawner::startEffects(ZKEntityHandle& item, ZKPropertyKey const& event, bool preview)
{
    // Null for a preview and also when the cache has no such description; either way the
    // controller is not attached.
    ZKURefCountedPtr<IZKPropertyMap> const bounce =
        preview ? nullptr : mServices.cache.findDescription(ZKUResourceName(kBounceControllerName));
    IZKSetting const* const setting = mServices.settings.getSetting();
    IZKControllerManager* const controllers = setting != nullptr ? setting->getControllerManager() : nullptr;
    if (bounce && controllers != nullptr)
    {
        controllers->attachControllerToEntity(item, bounce);
    }
    // This ends the chain of child requests: starting from depth 3, items at depths 3, 2 and 1 ask
    // for children, and an item at depth 0 does not.
    if (item->getInt(kMaxDepthToken, kDefaultMaxDepth) > 0)
    {
        sendDelayedSpawnMessage(item);
    }
    // Items spawned into child slots come with the null key and so get no event effects.
    if (event != ZKPropertyKey::getNullPropertyKey())
    {
        QXBuildItemOperatorApplier(event).apply(item.operator->());
    }
}

// The child slots follow the item's model: an item not yet drawn has them at once.
void QXBuildItemSpawner::sendDelayedSpawnMessage(ZKEntityHandle const& item)
{
    // Must be written before either dispatch below, since both the direct and the delayed message
    // are made from this map.
    mChildSpawn->setProperty(kEntityHandleToken, item, kAllocBucketGeneral);
    if (mServices.views.getRendererForEntity(*item.getConst()) == nullptr)
    {
        mServices.bus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::SpawnChildBuildItems, mChildSpawn));
        return;
    }
    // The item's own "BuildChildDelay" wins; without one the delay is 200.
    mDelayedSend->setProperty(kDelayToken, item.getConst()->getInt(kBuildChildDelayToken, kDefaultBuildChildDelay),
                              kAllocBucketGeneral);
    mServices.bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SendDelayedMessage, mDelayedSend));
}

void QXBuildItemSpawner::announceBuilt(IZKEntity& item)
{
    // Used below without a null test: spawnEntityInSlot has already given up if there was no
    // manager.
    IZKEntityMgr* const manager = entities();
    auto const announce = [this](IZKEntity const& entity, ZKEntityHandle const& handle) {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kTransformToken, entity.getWorldTransform(), kAllocBucketGeneral);
        map->setProperty(kEntityHandleToken, handle, kAllocBucketGeneral);
        mServices.bus.dispatchMessage(ZKPropertyMapMessage(JVRMsg::EntityBuilt, map));
    };
    announce(item, ZKEntityHandle(&item, manager));
    // Everything attached is announced too, slots and other entities alike, each with its own
    // world transform and a handle found by name.
    for (IZKEntity* const attached : QXBuildSlots::attachedTo(item))
    {
        announce(*attached, manager->getEntity(attached->getName()));
    }
}

void QXBuildItemSpawner::removeEntityInSlot(IZKEntity& slot)
{
    IZKEntity* const item = QXBuildSlots::itemOf(slot);
    IZKEntityMgr* const manager = entities();
    if (item == nullptr || manager == nullptr)
    {
        return;
    }
    // Effects run while the item is still attached and the slot still refers to it. The
    // explicit-remove effects reach this item alone, the remove effects also what lies below it.
    QXBuildItemOperatorApplier(kOnExplicitRemoveToken).apply(item);
    QXBuildItemOperatorApplier(kOnRemoveToken).applyRecursive(item);
    mServices.bus.dispatchMessage(ZKUMessage(ZKAMsg::NavRepChanged));
    slot.setProperty(kSpawnedEntityToken, ZKEntityHandle(), kAllocBucketGeneral);
    mServices.instanceData.removeBuildData(slot.getId());
    // Detaching needs the item's name, so it has to happen before the entity is destroyed.
    mServices.attachments.orphanAttachment(&slot, item->getName());
    manager->destroyEntity(item);
}
