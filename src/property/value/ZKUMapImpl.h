#pragma once
#include "core/memory/ZKAllocator.h"

#include <algorithm>
#include <utility>
#include <vector>

// What a ZKUMapImpl does with its values when it is destroyed.
template <class K, class V, eAllocBucket N> struct ZKUMapRemoval_NoOp
{
    template <class Entries> static void removeAll(Entries&) {}
};
template <class K, class V, eAllocBucket N> struct ZKUMapRemoval_Delete
{
    template <class Entries> static void removeAll(Entries& entries)
    {
        for (auto& entry : entries)
        {
            delete entry.value;
        }
    }
};

// The engine's sorted-vector map: entries in one growable array in bucket N, kept sorted by K's
// operator< so that look-ups are binary searches. Entries appended without sorting make the
// array unsorted until the next sorting insertion; find needs it sorted, findUnsorted does not.
template <class K, class V, eAllocBucket N, class Removal = ZKUMapRemoval_NoOp<K, V, N>> class ZKUMapImpl
{
public:
    struct MapEntry
    {
        K key;
        V value;
    };
    using Entries = std::vector<MapEntry, ZKAllocator<MapEntry, N>>;
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;

    ZKUMapImpl() = default;
    ZKUMapImpl(ZKUMapImpl const&) = delete;
    ZKUMapImpl& operator=(ZKUMapImpl const&) = delete;
    ~ZKUMapImpl() { Removal::removeAll(mEntries); }

    // Binary search; end() when absent.
    iterator find(K const& key)
    {
        return mEntries.begin() + (std::as_const(*this).find(key) - mEntries.cbegin());
    }
    const_iterator find(K const& key) const
    {
        const_iterator const it = lowerBound(key);
        return it != mEntries.end() && it->key == key ? it : mEntries.end();
    }
    // Linear scan by equality.
    iterator findUnsorted(K const& key)
    {
        return std::find_if(mEntries.begin(), mEntries.end(),
                            [&key](MapEntry const& e) { return e.key == key; });
    }

    // A present key gets the value (the old one is left alone); otherwise the entry is appended,
    // and with sort the array is sorted again.
    void insert(K const& key, V const& value, bool sort)
    {
        if (sort && mSorted)
        {
            insertSorted(key, value);
            return;
        }
        iterator const present = locate(key);
        if (present != mEntries.end())
        {
            present->value = value;
            return;
        }
        mEntries.push_back({key, value});
        if (!sort)
        {
            mSorted = mEntries.size() == 1;
        }
        else
        {
            std::sort(mEntries.begin(), mEntries.end(),
                      [](MapEntry const& a, MapEntry const& b) { return a.key < b.key; });
            mSorted = true;
        }
    }
    // Moves the later entries down by one.
    iterator erase(const_iterator position) { return mEntries.erase(position); }
    // The key's value, a default-constructed one inserted first when the key is absent.
    V& operator[](K const& key)
    {
        if (locate(key) == mEntries.end())
        {
            insert(key, V(), true);
        }
        return locate(key)->value;
    }

    // Sorts entries appended without sorting, as after a batch of insertions.
    void sort()
    {
        std::sort(mEntries.begin(), mEntries.end(),
                  [](MapEntry const& a, MapEntry const& b) { return a.key < b.key; });
        mSorted = true;
    }
    void clear() { mEntries.clear(); }
    void reserve(unsigned long count) { mEntries.reserve(count); }
    unsigned long size() const { return mEntries.size(); }
    unsigned long capacity() const { return mEntries.capacity(); }
    bool empty() const { return mEntries.empty(); }
    MapEntry const& at(unsigned long index) const { return mEntries[index]; }
    iterator begin() { return mEntries.begin(); }
    iterator end() { return mEntries.end(); }
    const_iterator begin() const { return mEntries.begin(); }
    const_iterator end() const { return mEntries.end(); }

private:
    // Where the key is or would go in the sorted array. Maps are mostly filled in key order (files
    // hold a map's entries in storage order), so a key after the last entry is answered at once.
    const_iterator lowerBound(K const& key) const
    {
        if (mEntries.empty() || mEntries.back().key < key)
        {
            return mEntries.end();
        }
        return std::lower_bound(mEntries.begin(), mEntries.end(), key,
                                [](MapEntry const& entry, K const& k) { return entry.key < k; });
    }
    void insertSorted(K const& key, V const& value)
    {
        auto const at = mEntries.begin() + (lowerBound(key) - mEntries.cbegin());
        if (at != mEntries.end() && at->key == key)
        {
            at->value = value;
            return;
        }
        mEntries.insert(at, {key, value});
    }
    // find while the array is sorted, findUnsorted otherwise.
    iterator locate(K const& key) { return mSorted ? find(key) : findUnsorted(key); }

    Entries mEntries;
    bool mSorted = true;
};
