#pragma once
#include "core/memory/ZKAllocator.h"

#include <vector>

class IZKObserver;

// Observers in the order they were added, without duplicates.
class ZKObserverSet
{
public:
    static constexpr eAllocBucket kAllocBucketObservers = static_cast<eAllocBucket>(14);
    using Observers = std::vector<IZKObserver*, ZKAllocator<IZKObserver*, kAllocBucketObservers>>;
    using const_iterator = Observers::const_iterator;

    // False, and no change, when observer is present already.
    bool add(IZKObserver* observer);
    // Each observer of other in turn.
    void add(ZKObserverSet const& other);
    // False when absent; the others keep their order.
    bool remove(IZKObserver* observer);
    bool contains(IZKObserver const* observer) const;

    const_iterator begin() const { return mObservers.begin(); }
    const_iterator end() const { return mObservers.end(); }
    unsigned long size() const { return mObservers.size(); }
    IZKObserver* operator[](unsigned long index) const { return mObservers[index]; }
    // Empties the set and keeps its storage.
    void reset() { mObservers.clear(); }
    // Empties the set and frees its storage.
    void clear() { Observers().swap(mObservers); }
    bool empty() const { return mObservers.empty(); }

private:
    Observers mObservers;
};
