/*
 * Links the message bus to observers in two stages. processMessage announces the arrived type
 * through a temporary observable built on this manager; notify only queues a type id, and
 * accumulateObservers later turns the queue into a set of observers. The table that registration
 * maintains also decides when the bus subscription starts and ends.
 */
#include "logic/gamestate/ZKAMessageListenerChangeManager.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "logic/gamestate/ZKObservableMessageType.h"

#include <algorithm>

namespace
{
// The type tag is what makes the static_cast valid. Null and observables of other kinds give null,
// on which the callers do nothing.
ZKObservableMessageType const* messageTypeOf(IZKObservable const* observable)
{
    return observable != nullptr && observable->getType() == IZKObservable::kTypeMessageType
               ? static_cast<ZKObservableMessageType const*>(observable)
               : nullptr;
}
} // namespace

void ZKAMessageListenerChangeManager::processMessage(ZKUMessage const& message)
{
    ZKObservableMessageType(*this, message.getTypeId()).notify();
}

void ZKAMessageListenerChangeManager::registerObserver(IZKObservable const* observable, IZKObserver* observer)
{
    ZKObservableMessageType const* const type = messageTypeOf(observable);
    if (type == nullptr)
    {
        return;
    }
    // A reference to the table's own entry, so the new set is stored there directly. If allocation
    // fails the entry stays null, which is why the other methods test the value as well as the
    // entry.
    ZKObserverSet*& set = mObservers[type->getMessageTypeId()];
    if (set == nullptr)
    {
        set = new (kAllocBucketGeneral) ZKObserverSet;
    }
    if (set == nullptr)
    {
        return;
    }
    // Tested before the add, so only the step from no observer to one subscribes. A set emptied
    // earlier stays in the table and subscribes again here.
    if (set->empty())
    {
        getMessageHandler().subscribeToMessage(type->getMessageTypeId(), this);
    }
    set->add(observer);
}

void ZKAMessageListenerChangeManager::unregisterObserver(IZKObservable const* observable,
                                                         IZKObserver* observer)
{
    ZKObservableMessageType const* const type = messageTypeOf(observable);
    if (type == nullptr)
    {
        return;
    }
    auto const entry = mObservers.find(type->getMessageTypeId());
    // Emptiness alone is not enough: a repeated unregister would find the set already empty and
    // unsubscribe again.
    if (entry != mObservers.end() && entry->value != nullptr && entry->value->remove(observer) &&
        entry->value->empty())
    {
        getMessageHandler().unsubscribeToMessage(type->getMessageTypeId(), this);
    }
}

void ZKAMessageListenerChangeManager::notify(IZKObservable const* observable)
{
    if (ZKObservableMessageType const* const type = messageTypeOf(observable))
    {
        mPending.push_back(type->getMessageTypeId());
    }
}

void ZKAMessageListenerChangeManager::accumulateObservers(ZKObserverSet& set)
{
    // Observers are looked up now, not on arrival: one that left since the message is not added,
    // and one that joined since is.
    for (unsigned int typeId : mPending)
    {
        auto const entry = mObservers.find(typeId);
        if (entry != mObservers.end() && entry->value != nullptr)
        {
            set.add(*entry->value);
        }
    }
    mPending.clear();
}

bool ZKAMessageListenerChangeManager::isWatching(IZKObserver const* observer) const
{
    return std::any_of(mObservers.begin(), mObservers.end(),
                       [observer](auto const& entry)
                       { return entry.value != nullptr && entry.value->contains(observer); });
}
