/*
 * Drives the mesh modifiers of entities from one amount and direction per entity, filed by GUID.
 * Adding modifiers creates the entity's entry, a message or direct call stores a new amount in it,
 * and update() passes the stored values on each time it runs. A second table lists the modifiers
 * this object must delete. Those stand in both tables, so an entity's entry in the first is erased
 * before its owned modifiers are deleted.
 */
#include "entity/render/ZKEntityMeshTransformModifier.h"

#include "core/math/IZKUTimekeeper.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/model/IZKRMeshTransformModifier.h"

#include <algorithm>
#include <utility>

ZKEntityMeshTransformModifier::ZKEntityMeshTransformModifier(IZKUMessageHandler& handler,
                                                             IZKUTimekeeper& timekeeper)
    : ZKUListener(handler), mTimekeeper(timekeeper)
{
    handler.subscribeToMessage(ZKAMsg::ApplyMeshTransformModification, this);
    handler.subscribeToMessage(ZKAMsg::EntityRemovedFromWorld, this);
}

ZKEntityMeshTransformModifier::~ZKEntityMeshTransformModifier()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::ApplyMeshTransformModification, this);
    getMessageHandler().unsubscribeToMessage(ZKAMsg::EntityRemovedFromWorld, this);
    // Their destructors unregister themselves; no entry must answer them any more.
    mModifications.clear();
    // Each call erases the entry it is given, so the loop takes begin() afresh and comes to an
    // end.
    while (!mOwnedModifiers.empty())
    {
        deleteOwnedModifiers(mOwnedModifiers.begin()->first);
    }
}

void ZKEntityMeshTransformModifier::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKAMsg::ApplyMeshTransformModification)
    {
        onApplyModification(message);
    }
    else if (message.getTypeId() == ZKAMsg::EntityRemovedFromWorld)
    {
        onEntityRemovedFromWorld(message);
    }
}

void ZKEntityMeshTransformModifier::onApplyModification(ZKUMessage const& message)
{
    auto const* mapMessage = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    ZKURefCountedPtr<IZKPropertyMap> const map = mapMessage != nullptr ? mapMessage->getVal() : nullptr;
    if (!map)
    {
        return;
    }
    // Absent values fall back to GUID 0, amount 0 and a default vector; a GUID without an entry is
    // then ignored.
    updateModificationAmount(map->getUnsignedInt(kGUIDToken, 0u),
                             map->getFloat(kMeshModificationAmountToken, 0.0f),
                             map->getVector3(kMeshModificationDirectionToken, ZKUVector3()));
}

void ZKEntityMeshTransformModifier::onEntityRemovedFromWorld(ZKUMessage const& message)
{
    auto const* handleMessage = dynamic_cast<ZKUEntityHandleMessage const*>(&message);
    if (handleMessage == nullptr)
    {
        return;
    }
    ZKEntityHandle handle = handleMessage->getEntity();
    IZKEntity const* const entity = handle.getConst();
    if (entity == nullptr)
    {
        return;
    }
    unsigned int const guid = entity->getId();
    // The entry goes first: modifiers unregister themselves when destroyed, and
    // unregisterTransformModifier then finds no entry and returns.
    mModifications.erase(guid);
    deleteOwnedModifiers(guid);
}

void ZKEntityMeshTransformModifier::deleteOwnedModifiers(unsigned int guid)
{
    auto const owned = mOwnedModifiers.find(guid);
    if (owned == mOwnedModifiers.end())
    {
        return;
    }
    // The list is moved out and its entry erased before any delete, so code run by a modifier's
    // destructor cannot meet a table entry with dangling pointers.
    Modifiers const doomed = std::move(owned->second);
    mOwnedModifiers.erase(owned);
    for (IZKRMeshTransformModifier* modifier : doomed)
    {
        delete modifier;
    }
}

void ZKEntityMeshTransformModifier::addTransformModifiers(IZKEntity& entity, ModifierList modifiers)
{
    if (modifiers.empty())
    {
        return;
    }
    unsigned int const guid = entity.getId();
    ZKURefCountedConstPtr<IZKPropertyMap> const params =
        entity.getPropertyMapConst(kMeshModificationParamsToken, nullptr);
    float const maxTime =
        params ? params->getFloat(kMaxTimeModifiedToken, kDefaultMaxTimeModified) : kDefaultMaxTimeModified;
    // An existing entry is kept as it is, so modifiers added later share its amount and its first
    // maximum time; the time read just above counts only for a new entry.
    auto const entry =
        mModifications
            .try_emplace(guid, MeshTransformModification{{}, ZKEntityTransformModificationInfo(maxTime)})
            .first;
    // Without the property map the modifiers keep the parameters they came with.
    if (params)
    {
        setModificationParameters(*params, modifiers);
    }
    entry->second.modifiers.insert(entry->second.modifiers.end(), modifiers.begin(), modifiers.end());
    // By now the entry lists all of them, so a modifier is already known here when registration
    // hands it this object.
    for (IZKRMeshTransformModifier* modifier : modifiers)
    {
        modifier->registerWithMeshModifierManager(entity, *this);
    }
}

// Unlike addTransformModifiers, which leaves deletion to others, this takes ownership: the caller
// must not delete the modifiers afterwards.
void ZKEntityMeshTransformModifier::addOwnedTransformModifiers(IZKEntity& entity, ModifierList modifiers)
{
    addTransformModifiers(entity, modifiers);
    if (modifiers.empty())
    {
        return;
    }
    // Unregistering a modifier does not take it off this list; it is deleted when its entity
    // leaves the world or this object is destroyed.
    Modifiers& owned = mOwnedModifiers[entity.getId()];
    owned.insert(owned.end(), modifiers.begin(), modifiers.end());
}

void ZKEntityMeshTransformModifier::updateModificationAmount(unsigned int guid, float amount,
                                                             ZKUVector3 const& direction)
{
    auto const entry = mModifications.find(guid);
    if (entry != mModifications.end())
    {
        // Only stored here; the modifiers see it at the next update().
        entry->second.info.setModificationAmount(amount, direction);
    }
}

void ZKEntityMeshTransformModifier::updateModificationAmount(IZKEntity const& entity, float amount,
                                                             ZKUVector3 const& direction)
{
    updateModificationAmount(entity.getId(), amount, direction);
}

void ZKEntityMeshTransformModifier::setModificationParameters(IZKPropertyMap const& parameters,
                                                              ModifierList modifiers)
{
    for (IZKRMeshTransformModifier* modifier : modifiers)
    {
        modifier->setModificationParameters(parameters);
    }
}

// Takes the modifier off the entity's list without deleting it. It erases from the containers
// update() is walking, so a modifier must not call it from within updateTransformModification.
void ZKEntityMeshTransformModifier::unregisterTransformModifier(unsigned int guid,
                                                                IZKRMeshTransformModifier* modifier)
{
    auto const entry = mModifications.find(guid);
    if (entry == mModifications.end())
    {
        return;
    }
    Modifiers& modifiers = entry->second.modifiers;
    auto const found = std::find(modifiers.begin(), modifiers.end(), modifier);
    if (found != modifiers.end())
    {
        modifiers.erase(found);
    }
    // The amount and timing go with the last modifier: of two, the first removal leaves the entry
    // with one, the second erases it, and a later add starts afresh.
    if (modifiers.empty())
    {
        mModifications.erase(entry);
    }
}

void ZKEntityMeshTransformModifier::update()
{
    float const dt = mTimekeeper.getFrameDeltaInSeconds();
    for (auto& [guid, modification] : mModifications)
    {
        // Read once per entity, so all its modifiers get the same values in a frame.
        float const amount = modification.info.getAmount();
        ZKUVector3 const direction = modification.info.getDirection();
        for (IZKRMeshTransformModifier* modifier : modification.modifiers)
        {
            modifier->updateTransformModification(amount, direction);
        }
        // Time advances after the modifiers have run, so a newly set amount reaches them before
        // any time is counted against it.
        modification.info.update(dt);
    }
}

ZKEntityTransformModificationInfo const*
ZKEntityMeshTransformModifier::findModification(unsigned int guid) const
{
    auto const entry = mModifications.find(guid);
    // Points into the table, so it must not be kept past the entry's removal, which comes with the
    // last unregistering or the entity leaving the world.
    return entry != mModifications.end() ? &entry->second.info : nullptr;
}
