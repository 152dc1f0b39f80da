#pragma once
#include "core/file/ZKUResourceKey.h"
#include "core/memory/ZKAllocator.h"

#include <functional>
#include <map>
#include <utility>

// Values by resource key, found the way resources are asked for: a key finds its own entry, or else
// an entry it matches (ZKUResourceKey::matches). A key with an extension then finds the entry of
// its base name without one; a key without one finds the entry of its base name whose extension
// comes first in intern order. Entries are ordered by the keys' strict order.
template <class V, eAllocBucket Bucket> class ZKUResourceKeyMap
{
public:
    using Entries = std::map<ZKUResourceKey, V, std::less<ZKUResourceKey>,
                             ZKAllocator<std::pair<ZKUResourceKey const, V>, Bucket>>;
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;

    iterator find(ZKUResourceKey const& key) { return findIn(mEntries, key); }
    const_iterator find(ZKUResourceKey const& key) const { return findIn(mEntries, key); }

    // Adds the entry unless one matching key is there already; the entry found or added, and
    // whether it was added.
    std::pair<iterator, bool> insert(ZKUResourceKey const& key, V value)
    {
        iterator const found = find(key);
        if (found != mEntries.end())
        {
            return {found, false};
        }
        return mEntries.emplace(key, std::move(value));
    }
    iterator erase(iterator position) { return mEntries.erase(position); }
    void clear() { mEntries.clear(); }

    iterator begin() { return mEntries.begin(); }
    iterator end() { return mEntries.end(); }
    const_iterator begin() const { return mEntries.begin(); }
    const_iterator end() const { return mEntries.end(); }
    unsigned long size() const { return mEntries.size(); }
    bool empty() const { return mEntries.empty(); }

private:
    template <class M> static auto findIn(M& entries, ZKUResourceKey const& key)
    {
        auto const exact = entries.lower_bound(key);
        if (exact != entries.end() && exact->first == key)
        {
            return exact;
        }
        if (key.hasExtension())
        {
            return entries.find(key.withoutExtension());
        }
        // A key without extension orders first among the keys of its base name, so the first of
        // them (if any) follows it.
        return exact != entries.end() && key.matches(exact->first) ? exact : entries.end();
    }

    Entries mEntries;
};
