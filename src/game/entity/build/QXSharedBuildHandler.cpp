/*
 * Turns build messages into changes to slots. processMessage passes each request to a method that
 * finds the slot and picks a chooser and perhaps a predicate; building, deleting and hiding then
 * meet in handleItemInSlot, which tests, chooses, removes the old item and spawns the new one. In
 * build mode a slot that would end up without a real item gets a preview instead. Child slots are
 * filled either at once by recursion, for instant placement, or one level at a time through
 * "SpawnChildBuildItems". The build mode flag is held here and in the spawner, and the two must
 * change together.
 */
#include "game/entity/build/QXSharedBuildHandler.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/attachment/IZKEntityAttachmentComponent.h"
#include "entity/attachment/ZKEntityAttachment.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXDefaultItemChooser.h"
#include "game/entity/QXEntityMatchesBuildTagPredicate.h"
#include "game/entity/QXEntitySlotMatcher.h"
#include "game/entity/QXExactItemChooser.h"
#include "game/entity/QXNextInSequenceItemChooser.h"
#include "game/entity/QXNextMatchingItemChooser.h"
#include "game/entity/build/QXBuildItemOperatorApplier.h"
#include "game/entity/build/QXBuildSlots.h"
#include "game/entity/build/QXHidePreviewPredicate.h"
#include "game/entity/build/QXShowPreviewPredicate.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
IZKDescriptionChooser* defaultChooser(QXBuildItemSpawner::Services const& services, ZKPropertyKey const& set,
                                      unsigned int base, QXEntitySlotMatcher& matcher, bool fallback,
                                      IZKErrorHandler& errors)
{
    // The constructor makes three of these: the preview set with base 0 and fallback, and the
    // default set with base 0 and with base 1, both without fallback.
    return new (kAllocBucketGeneral) QXDefaultItemChooser(services.cache, set, base, matcher, fallback, errors);
}

bool isPropertyMapRequest(ZKUMessage const& message)
{
    // The second test catches a message of the right kind that has no map; processMessage
    // dereferences the map right after this check.
    return message.isPropertyMapMessage() && static_cast<ZKPropertyMapMessage const&>(message).getVal();
}
} // namespace

QXSharedBuildHandler::QXSharedBuildHandler(QXBuildItemSpawner::Services const& services, QXEntitySlotMatcher& matcher,
                                           IZKErrorHandler& errors)
    : ZKUListener(services.bus), mSpawner(services), mSettings(services.settings),
      mInstanceData(services.instanceData), mMatcher(matcher), mErrors(errors), mBuildDelay(services.time),
      mEmptySlotPreview(services.cache,
                        defaultChooser(services, kPreviewBuildItemDescriptionSetToken, 0, matcher, true, errors)),
      mChildPreview(services.cache, new (kAllocBucketGeneral) QXRememberedItemChooser(
                                        matcher, services.instanceData,
                                        defaultChooser(services, kDefaultBuildItemDescriptionSetToken, 0, matcher,
                                                       false, errors),
                                        errors)),
      mNext(matcher, 1, true),
      mPlacement(matcher, services.instanceData,
                 defaultChooser(services, kDefaultBuildItemDescriptionSetToken, 1, matcher, false, errors), errors)
{
    // The destructor walks the same list, so a type added to messageTypes is both subscribed and
    // unsubscribed.
    for (unsigned int const type : messageTypes())
    {
        services.bus.subscribeToMessage(type, this);
    }
}

QXSharedBuildHandler::~QXSharedBuildHandler()
{
    for (unsigned int const type : messageTypes())
    {
        getMessageHandler().unsubscribeToMessage(type, this);
    }
}

std::array<unsigned int, 11> QXSharedBuildHandler::messageTypes()
{
    // The array size has to follow the number of entries: with a size too large the rest would be
    // filled with 0 and subscribed as well. Each type also needs its branch in processMessage.
    return {QXMessageTypes::BuildNextItemInSlot,   QXMessageTypes::BuildNextMatchingItem,
             QXMessageTypes::BuildSpecificItemInSlot, QXMessageTypes::BuildItemFromThisSequence,
             QXMessageTypes::DeleteItemInSlot,       QXMessageTypes::ShowPreviewItemInSlot,
             QXMessageTypes::HidePreviewItemInSlot,  QXMessageTypes::SpawnChildBuildItems,
             QXMessageTypes::TouchEnded,             ZKAMsg::PlaceBuildItem,
             ZKAMsg::SettingDeactivated};
}

void QXSharedBuildHandler::activate()
{
    mBuildMode = true;
    // The spawner has its own copy of the flag, which it stamps on new items; items already built
    // keep the value they were given.
    mSpawner.setBuildMode(true);
}

void QXSharedBuildHandler::deactivate()
{
    mBuildMode = false;
    mSpawner.setBuildMode(false);
}

void QXSharedBuildHandler::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKAMsg::SettingDeactivated)
    {
        mMatcher.invalidateCache();
        return;
    }
    // This message carries an entity handle and not a property map, so it has to be handled before
    // the map test below, which would drop it.
    if (type == ZKAMsg::PlaceBuildItem)
    {
        ZKEntityHandle slot = static_cast<ZKUEntityHandleMessage const&>(message).getEntity();
        if (slot.operator->() != nullptr)
        {
            placeInstant(*slot.operator->(), mPlacement, false);
        }
        return;
    }
    if (!isPropertyMapRequest(message))
    {
        return;
    }
    IZKPropertyMap& request = *static_cast<ZKPropertyMapMessage const&>(message).getVal();
    if (type == QXMessageTypes::BuildNextItemInSlot)
    {
        buildNext(request);
    }
    else if (type == QXMessageTypes::BuildNextMatchingItem)
    {
        buildNextMatching(request);
    }
    else if (type == QXMessageTypes::BuildSpecificItemInSlot)
    {
        buildSpecific(request);
    }
    else if (type == QXMessageTypes::BuildItemFromThisSequence)
    {
        buildFromSequence(request);
    }
    else if (type == QXMessageTypes::DeleteItemInSlot)
    {
        deleteItem(request);
    }
    else if (type == QXMessageTypes::ShowPreviewItemInSlot)
    {
        if (IZKEntity* const slot = slotByGUID(request))
        {
            spawnPreview(*slot);
        }
    }
    else if (type == QXMessageTypes::HidePreviewItemInSlot)
    {
        hidePreview(request);
    }
    else if (type == QXMessageTypes::SpawnChildBuildItems)
    {
        ZKEntityHandle item = request.getEntityHandle(kEntityHandleToken, ZKEntityHandle());
        // The request can arrive after a delay, and the item may be gone by then.
        if (item.operator->() != nullptr)
        {
            // Only one level is filled. Each child spawned outside instant placement sends a
            // request of its own for the next level, as long as its depth is above 0.
            spawnChildEntities(*item.operator->(), false);
        }
    }
    else if (type == QXMessageTypes::TouchEnded)
    {
        touchEnded(request);
    }
}

IZKEntity* QXSharedBuildHandler::handleItemInSlot(IZKEntity& slot, IZKDescriptionChooser& chooser,
                                                  IZKPropertyMapPredicate* predicate, ZKPropertyKey const& event,
                                                  bool preview, bool spawn, bool allowNothing, int playerID)
{
    // A refusal comes before any change, so the slot keeps what it has. A null predicate accepts
    // any slot.
    if (predicate != nullptr && !predicate->check(slot))
    {
        return nullptr;
    }
    ZKUResourceName resource;
    if (spawn)
    {
        // The choice is made while the old item is still in the slot, so a chooser can go by what
        // is there now.
        resource = chooser.chooseDescription(slot);
        // With allowNothing false, a choice that yields nothing leaves the old item standing; with
        // true, the slot is cleared.
        if (!resource.isValid() && !allowNothing)
        {
            return nullptr;
        }
    }
    // Has to precede the spawn, which overwrites the slot's reference: the old item could no
    // longer be found through the slot afterwards. Null is returned when nothing is to be spawned,
    // although the slot may have been emptied.
    mSpawner.removeEntityInSlot(slot);
    return spawn ? spawnItemOrPreview(slot, resource, event, preview, playerID) : nullptr;
}

IZKEntity* QXSharedBuildHandler::spawnItemOrPreview(IZKEntity& slot, ZKUResourceName const& resource,
                                                    ZKPropertyKey const& event, bool preview, int playerID)
{
    // Null tells the caller that no real item was built, even though a preview now stands in the
    // slot. spawnPreview comes back through this method with preview true, so the branch is not
    // taken a second time.
    if (mBuildMode && !preview && !resource.isValid())
    {
        spawnPreview(slot);
        return nullptr;
    }
    ZKEntityHandle item = mSpawner.spawnEntityInSlot(slot, resource, event, playerID, preview);
    return item.operator->();
}

void QXSharedBuildHandler::placeInstant(IZKEntity& slot, IZKDescriptionChooser& chooser, bool preview)
{
    // Must be set before the item is made, since spawnEntityInSlot reads it to leave out the
    // bounce, the request for children and the announcement.
    mSpawner.setPlacingInstantly(true);
    QXShowPreviewPredicate empty;
    if (IZKEntity* const item =
            handleItemInSlot(slot, chooser, &empty, kOnExplicitSpawnToken, preview, true, true, -1))
    {
        // No child request was sent for this item, so its whole tree is filled here directly.
        spawnChildEntities(*item, true);
    }
    mSpawner.setPlacingInstantly(false);
}

// A preview tree leaves no build record behind.
void QXSharedBuildHandler::spawnPreview(IZKEntity& slot)
{
    // Written before the spawn because the item and its child slots take their root from the slot,
    // and the build record is marked by comparing it with the slot's GUID.
    slot.setProperty(kRootPreviewGUIDToken, slot.getId(), kAllocBucketGeneral);
    placeInstant(slot, mEmptySlotPreview, true);
    // Back to 0, so that an item built here later is not recorded as the root of a preview tree.
    slot.setProperty(kRootPreviewGUIDToken, 0u, kAllocBucketGeneral);
    // Comes last, when the records of the whole tree have been added.
    mInstanceData.clearTransientBuildData();
}

void QXSharedBuildHandler::spawnChildEntities(IZKEntity& item, bool recursive)
{
    bool const preview = item.getBool(kPreviewBuildItemToken, false);
    // Children follow the kind of their parent: below a preview the slots are filled with
    // previews, below a real item with real ones. The cast gives both branches the same reference
    // type.
    IZKDescriptionChooser& chooser = preview ? static_cast<IZKDescriptionChooser&>(mChildPreview) : mPlacement;
    QXShowPreviewPredicate empty;
    for (IZKEntity* const child : QXBuildSlots::attachedTo(item))
    {
        if (!QXBuildSlots::isSlot(*child))
        {
            continue;
        }
        // The null key means no event effects for children, and -1 stands in where no player is
        // known.
        IZKEntity* const built = handleItemInSlot(*child, chooser, &empty, ZKPropertyKey::getNullPropertyKey(),
                                                  preview, true, true, -1);
        // The recursion ends at items whose slots yield nothing more. A child slot that got a
        // preview in place of a real item also returns null here; spawnPreview has already filled
        // that tree.
        if (recursive && built != nullptr)
        {
            spawnChildEntities(*built, true);
        }
    }
}

IZKEntity* QXSharedBuildHandler::slotByGUID(IZKPropertyMap const& request) const
{
    unsigned int const guid = request.getUnsignedInt(kGUIDToken, 0u);
    IZKSetting const* const setting = mSettings.getSetting();
    IZKEntityMgr const* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    // GUID 0, which is also the default for a request without one, is never looked up.
    return guid != 0 && entities != nullptr ? entities->getEntityByGUID(guid) : nullptr;
}

IZKEntity* QXSharedBuildHandler::slotByBuildSlot(IZKPropertyMap const& request) const
{
    IZKSetting const* const setting = mSettings.getSetting();
    IZKEntityMgr const* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    ZKEntityHandle const* const given = request.getPropertyPointerConst<ZKEntityHandle>(kBuildSlotToken);
    // A "BuildSlot" handle in the request wins, even if it no longer resolves; the GUID is used
    // only when the property is absent.
    ZKEntityHandle slot = given != nullptr ? *given : ZKEntityHandle(request.getUnsignedInt(kGUIDToken, 0u), entities);
    IZKEntity* found = slot.operator->();
    ZKStringToken const attachment = request.getStringToken(kBuildFromAttachmentToken, ZKStringToken());
    // Without an attachment name the entity found so far is the answer. With one, the request
    // means an entity attached to it, which is looked up below.
    if (found == nullptr || attachment.getStr().empty())
    {
        return found;
    }
    auto const* const component =
        found->getCheckedPointer<ZKURefCountedPtr<IZKEntityAttachmentComponent>>(kAttachmentComponentToken);
    IZKAttachment* const first = component != nullptr && *component ? (*component)->getFirstAttachment(attachment)
                                                                     : nullptr;
    // The type has to be tested before the cast. If the attachment is missing or is not an entity,
    // the first entity found is returned, so callers still check that they got a slot.
    if (first != nullptr && first->getType() == IZKAttachment::kEntity)
    {
        found = static_cast<ZKEntityAttachment*>(first)->getAttachedEntity();
    }
    return found;
}

void QXSharedBuildHandler::report(char const* request, char const* missing)
{
    ZKString line;
    // For "BuildNextMatchingItem" and "MatchingTag" the line reads: Build mode: a
    // "BuildNextMatchingItem" request without "MatchingTag" is ignored.
    line.printf("Build mode: a \"%s\" request without \"%s\" is ignored.", request, missing);
    mErrors.report(line.c_str());
}

void QXSharedBuildHandler::buildNext(IZKPropertyMap& request)
{
    // The slot is found by GUID alone; "BuildSlot" and "BuildFromAttachment" are not read for this
    // request.
    IZKEntity* const slot = slotByGUID(request);
    if (slot == nullptr)
    {
        return;
    }
    int const player = request.getInt(kPlayerIDToken, -1);
    IZKEntity* const item =
        handleItemInSlot(*slot, mNext, &mBuildDelay, kOnExplicitSpawnToken, false, true, true, player);
    if (item == nullptr)
    {
        getMessageHandler().dispatchMessage(ZKUMessage(QXMessageTypes::BuildCycledToNothing));
    }
    else if (request.getBool(kBuildItemSelectedToken, false))
    {
        QXBuildItemOperatorApplier(kStartSelectionToken).apply(item);
    }
}

void QXSharedBuildHandler::buildNextMatching(IZKPropertyMap& request)
{
    IZKEntity* const slot = slotByBuildSlot(request);
    if (slot == nullptr || !QXBuildSlots::isSlot(*slot))
    {
        return;
    }
    ZKStringToken const* const tag = request.getPropertyPointerConst<ZKStringToken>(kMatchingTagToken);
    if (tag == nullptr)
    {
        report("BuildNextMatchingItem", "MatchingTag");
        return;
    }
    // Made for each request, as the tag comes with it; mNext needs no such value and is kept as a
    // member.
    QXNextMatchingItemChooser chooser(mMatcher, *tag, 1, true);
    QXEntityMatchesBuildTagPredicate notYetTagged(kSpawnedEntityToken, *tag, false);
    // With "AllowReplacement" there is no test and the present item may be replaced; otherwise the
    // slot has to pass the tag predicate first.
    IZKPropertyMapPredicate* const predicate =
        request.getBool(kAllowReplacementToken, false) ? nullptr : &notYetTagged;
    // allowNothing is false here: if no item matches the tag, the slot keeps the one it has.
    IZKEntity* const item =
        handleItemInSlot(*slot, chooser, predicate, kOnExplicitSpawnToken, false, true, false, -1);
    auto const* const success =
        request.getPropertyPointerConst<ZKURefCountedPtr<IZKPropertyMapOperator>>(kSuccessOperatorToken);
    // The operator gets the request itself and runs only if an item was really built.
    if (item != nullptr && success != nullptr && *success)
    {
        (*success)->operate(request);
    }
}

void QXSharedBuildHandler::buildSpecific(IZKPropertyMap const& request)
{
    IZKEntity* const slot = slotByBuildSlot(request);
    if (slot == nullptr || !QXBuildSlots::isSlot(*slot))
    {
        return;
    }
    ZKUResourceName const* const resource = request.getPropertyPointerConst<ZKUResourceName>(kDescriptionResourceToken);
    // An invalid resource has to be stopped here: allowNothing is true below, so a choice of
    // nothing would clear the slot.
    if (resource == nullptr || !resource->isValid())
    {
        report("BuildSpecificItemInSlot", "DescriptionResource");
        return;
    }
    QXExactItemChooser chooser(*resource);
    // With no predicate, an item already in the slot is replaced.
    handleItemInSlot(*slot, chooser, nullptr, kOnExplicitSpawnToken, false, true, true, -1);
}

void QXSharedBuildHandler::buildFromSequence(IZKPropertyMap const& request)
{
    IZKEntity* const slot = slotByBuildSlot(request);
    if (slot == nullptr || !QXBuildSlots::isSlot(*slot))
    {
        return;
    }
    // A request without the vector hands the chooser null. If the sequence yields no valid
    // resource, the slot is emptied, or shows its preview in build mode.
    QXNextInSequenceItemChooser chooser(request.getPropertyVector(kPropertyVectorValueToken, nullptr));
    handleItemInSlot(*slot, chooser, nullptr, kOnExplicitSpawnToken, false, true, true, -1);
}

// The request may name the item rather than its slot: the item's parent is the slot.
void QXSharedBuildHandler::deleteItem(IZKPropertyMap const& request)
{
    ZKEntityHandle named = request.getEntityHandle(kEntityHandleToken, ZKEntityHandle());
    IZKEntity const* const item = named.getConst();
    IZKEntity* slot = nullptr;
    // describeItem gives each spawned item its slot's GUID under this key. Without a handle, or if
    // the named entity lacks the key, the request's own GUID is taken as that of the slot.
    if (item != nullptr && item->getPropertyPointerConst<unsigned int>(kParentGUIDToken) != nullptr)
    {
        IZKSetting const* const setting = mSettings.getSetting();
        IZKEntityMgr const* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
        slot = entities != nullptr ? entities->getEntityByGUID(item->getUnsignedInt(kParentGUIDToken, 0u)) : nullptr;
    }
    else
    {
        slot = slotByGUID(request);
    }
    if (slot != nullptr)
    {
        // Spawning stays on although an item is to go: when the chooser gives no valid resource,
        // spawnItemOrPreview can put a preview into the emptied slot in build mode. With spawn
        // false the slot would stay bare.
        handleItemInSlot(*slot, mDelete, nullptr, kOnExplicitSpawnToken, false, true, true, -1);
    }
}

void QXSharedBuildHandler::hidePreview(IZKPropertyMap const& request)
{
    if (IZKEntity* const slot = slotByGUID(request))
    {
        QXHidePreviewPredicate preview;
        // Spawn is false, so the chooser is not asked and is passed only because the parameter is
        // a reference. The predicate keeps a real item from being removed.
        handleItemInSlot(*slot, mEmptySlotPreview, &preview, kOnExplicitSpawnToken, true, false, true, -1);
    }
}

void QXSharedBuildHandler::touchEnded(IZKPropertyMap const& request)
{
    ZKEntityHandle touched = request.getEntityHandle(kEntityHandleToken, ZKEntityHandle());
    IZKEntity* const entity = touched.operator->();
    // The touch has to name the slot; the effects then go to the item in it. A touch on any other
    // entity is ignored.
    if (entity != nullptr && QXBuildSlots::isSlot(*entity))
    {
        QXBuildItemOperatorApplier(kOnTouchEndedToken).apply(QXBuildSlots::itemOf(*entity));
    }
}
