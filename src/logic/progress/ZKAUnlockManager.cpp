/*
 * Files unlockables in two indexes: one by id, which owns them, and one by requirement, which only
 * points to them. Data entries pass through the factory into addUnlockable, which keeps both in
 * step. A single unlock and a completed achievement, which arrives through processMessage and
 * fillRequirement, both end in announce; unlockAll and loading bypass it. The events share one
 * property map made in the constructor, so the id in it is rewritten before each dispatch.
 */
#include "logic/progress/ZKAUnlockManager.h"

#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "logic/progress/IZKUnlockableHandler.h"
#include "logic/progress/ZKANullUnlockable.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyVector.h"

#include <algorithm>

ZKAUnlockManager::ZKAUnlockManager(IZKUMessageHandler& messageHandler,
                                   ZKATokenConstants const& tokenConstants, IZKErrorHandler& errors)
    : ZKUListener(messageHandler), mFactory(tokenConstants),
      mEventMap(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral)), mErrors(errors)
{
    messageHandler.subscribeToMessage(ZKAMsg::AchievementCompleted, this);
}

ZKAUnlockManager::~ZKAUnlockManager() = default;

void ZKAUnlockManager::addUnlockableData(ZKURefCountedConstPtr<IZKPropertyVector> const& data)
{
    if (!data)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *data)
    {
        ZKURefCountedPtr<IZKPropertyMap> const entry = ZKAPropertyMapList::elementMap(element);
        if (!entry)
        {
            mErrors.report("An unlock data entry that is no property map is skipped.");
            continue;
        }
        addUnlockable(entry);
    }
}

void ZKAUnlockManager::addUnlockable(ZKURefCountedPtr<IZKPropertyMap> const& entry)
{
    if (!entry)
    {
        return;
    }
    ZKIdentifier const id =
        entry->getPropertyConst<ZKIdentifier>(kUnlockableIDToken, ZKIdentifier::sInvalidIdentifier);
    // Checked before the factory runs, so a repeated id creates no object. The first entry wins
    // here, whereas in the overload taking an object the last one wins.
    if (find(id) == nullptr)
    {
        addUnlockable(mFactory.createUnlockable(entry));
    }
}

void ZKAUnlockManager::addUnlockable(IZKUnlockable* unlockable)
{
    if (unlockable == nullptr)
    {
        return;
    }
    ZKIdentifier const id = unlockable->getID();
    IZKUnlockable* const replaced = find(id);
    // Adding the object that is already filed must stop here, or the code below would delete it
    // and then file its dangling pointer.
    if (replaced == unlockable)
    {
        return;
    }
    if (replaced != nullptr)
    {
        // The requirement list must not keep the address of the object destroyed here.
        removeFromRequirement(*replaced);
        delete replaced;
    }
    // An unlockable without a valid requirement stays out of the requirement index, so
    // fillRequirement does not reach it.
    if (unlockable->getRequirement().isValid())
    {
        mRequirements[unlockable->getRequirement()].push_back(unlockable);
    }
    mUnlockables.insert(id, unlockable, true);
}

void ZKAUnlockManager::removeFromRequirement(IZKUnlockable const& unlockable)
{
    ByRequirement::iterator const list = mRequirements.find(unlockable.getRequirement());
    if (list != mRequirements.end())
    {
        // Removes by address and keeps the order of the rest. A list emptied this way stays filed
        // and reads the same as an unknown requirement.
        std::erase(list->value, &unlockable);
    }
}

IZKUnlockable* ZKAUnlockManager::find(ZKIdentifier const& id) const
{
    ByID::const_iterator const found = mUnlockables.find(id);
    return found != mUnlockables.end() ? found->value : nullptr;
}

IZKUnlockable const& ZKAUnlockManager::getUnlockable(ZKIdentifier const& id) const
{
    IZKUnlockable const* const unlockable = find(id);
    return unlockable != nullptr ? *unlockable : kNullUnlockable;
}

bool ZKAUnlockManager::isUnlocked(ZKIdentifier const& id) const
{
    return getUnlockable(id).isUnlocked();
}

void ZKAUnlockManager::unlock(ZKIdentifier const& id)
{
    // Uses find and not getUnlockable, so an unknown id sends no event.
    if (IZKUnlockable* const unlockable = find(id))
    {
        announce(*unlockable, ZKPropertyMapMessage(ZKAMsg::UnlockEvent, mEventMap));
    }
}

void ZKAUnlockManager::fillRequirement(ZKIdentifier const& requirement)
{
    // One message serves each step: announce rewrites the id in mEventMap, the map this message is
    // built with.
    ZKPropertyMapMessage const message(ZKAMsg::UnlockEvent, mEventMap);
    // Receivers run inside each announcement and may add unlockables: the list is looked up again
    // and its length checked at every step.
    for (unsigned long i = 0;; ++i)
    {
        Unlockables const& list = getUnlockablesForRequirement(requirement);
        // If a receiver extends a list of two while its second item is announced, the length is 3
        // at i = 2, so the newcomer is opened in the same run.
        if (i >= list.size())
        {
            return;
        }
        announce(*list[i], message);
    }
}

void ZKAUnlockManager::announce(IZKUnlockable& unlockable, ZKUMessage const& message)
{
    // Comes before the dispatch, so a receiver that calls isUnlocked during the event already sees
    // the item open. The id must be written before the dispatch as well, because the map still
    // names the item announced last.
    unlockable.unlock();
    if (mEventMap)
    {
        mEventMap->setProperty(kUnlockableIDToken, unlockable.getID(), kAllocBucketLoading);
    }
    getMessageHandler().dispatchMessage(message);
}

ZKAUnlockManager::Unlockables const&
ZKAUnlockManager::getUnlockablesForRequirement(ZKIdentifier const& requirement) const
{
    ByRequirement::const_iterator const found = mRequirements.find(requirement);
    // The empty list is a member because a reference is returned; a local one would be gone by the
    // time the caller reads it.
    return found != mRequirements.end() ? found->value : mEmptyList;
}

void ZKAUnlockManager::outputUnlockables(IZKUnlockableHandler& handler) const
{
    for (ByID::MapEntry const& entry : mUnlockables)
    {
        handler.handleUnlockable(*entry.value);
    }
}

void ZKAUnlockManager::unlockAll()
{
    for (ByID::MapEntry const& entry : mUnlockables)
    {
        entry.value->unlock();
    }
}

void ZKAUnlockManager::reset()
{
    for (ByID::MapEntry const& entry : mUnlockables)
    {
        entry.value->reset();
    }
}

void ZKAUnlockManager::processMessage(ZKUMessage const& message)
{
    // The message type is not checked, because the constructor subscribes to AchievementCompleted
    // alone; a further subscription would need a check here.
    auto const* const achievement = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    ZKURefCountedPtr<IZKPropertyMap> const payload = achievement != nullptr ? achievement->getVal() : nullptr;
    if (payload)
    {
        // A payload without the task key passes the invalid id. addUnlockable files no list under
        // that id, so nothing opens.
        fillRequirement(
            payload->getPropertyConst<ZKIdentifier>(kTaskIDToken, ZKIdentifier::sInvalidIdentifier));
    }
}

void ZKAUnlockManager::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    // Runs for each version and before the list is looked up, so a save without one leaves the
    // unlockables in their reset state and not in that of the game in progress.
    reset();
    ZKURefCountedPtr<IZKPropertyVector> const ids =
        version >= kFirstVersionWithUnlocks ? map.getPropertyVector(kUnlockDataToken, nullptr) : nullptr;
    if (!ids)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *ids)
    {
        ZKIdentifier const* const id =
            element.value != nullptr ? element.value->tryGet<ZKIdentifier>() : nullptr;
        if (id == nullptr)
        {
            mErrors.report("A saved unlock that is no identifier is skipped.");
            continue;
        }
        // Ids the data no longer defines fall on the null unlockable and are dropped.
        if (IZKUnlockable* const unlockable = find(*id))
        {
            unlockable->unlock();
        }
    }
}

void ZKAUnlockManager::saveToPropertyMap(IZKPropertyMap& map)
{
    ZKURefCountedPtr<IZKPropertyVector> const ids =
        ZKAPropertyMapList::setNewList(map, kUnlockDataToken, kAllocBucketLoading);
    if (!ids)
    {
        mErrors.report("The unlocks could not be saved: out of memory.");
        return;
    }
    for (ByID::MapEntry const& entry : mUnlockables)
    {
        // Locked items are simply left out: with three filed and two open, two ids are written.
        // Loading resets first, so the third then stays as reset left it.
        if (!entry.value->isUnlocked())
        {
            continue;
        }
        ZKAPropertyMapList::appendIdentifier(*ids, entry.value->getID(), kAllocBucketGeneral);
    }
}
