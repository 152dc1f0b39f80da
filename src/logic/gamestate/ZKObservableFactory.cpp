/*
 * Creates observables on the heap, the kind being chosen by the overload: a source and key pair
 * gives a variable, a number a message type, no argument a timer. Each one keeps a reference to
 * mChangeManager, which must therefore outlive it.
 */
#include "logic/gamestate/ZKObservableFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/gamestate/ZKObservableMessageType.h"
#include "logic/gamestate/ZKObservablePropertyKey.h"
#include "logic/gamestate/ZKObservableTimer.h"

IZKObservable*
ZKObservableFactory::createObservable(std::pair<ZKDataSourceType, ZKPropertyKey> const& variable) const
{
    return new (kAllocBucketGeneral) ZKObservablePropertyKey(mChangeManager, variable.first, variable.second);
}

IZKObservable* ZKObservableFactory::createObservable(unsigned int messageTypeId) const
{
    return new (kAllocBucketGeneral) ZKObservableMessageType(mChangeManager, messageTypeId);
}

IZKObservable* ZKObservableFactory::createObservable() const
{
    return new (kAllocBucketGeneral) ZKObservableTimer(mChangeManager);
}
