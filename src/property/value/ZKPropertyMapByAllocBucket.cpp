/*
 * Keeps raw value pointers in a table and manages their lifetime by hand: clear and erase delete a
 * value before dropping the entry that leads to it. Inserting hands the caller's value to the map,
 * while addPropertyInPlace may instead use it up and hand back the stored object.
 */
#include "property/value/ZKPropertyMapByAllocBucket.h"

#include "property/value/IZKPropertyVisitor.h"

template <eAllocBucket N> void ZKPropertyMapByAllocBucket<N>::clear()
{
    for (auto const& entry : mTable)
    {
        delete entry.value;
    }
    mTable.clear();
}

template <eAllocBucket N> ZKPropertyValue* ZKPropertyMapByAllocBucket<N>::find(ZKPropertyKey const& key)
{
    auto const it = mTable.find(key);
    return it != mTable.end() ? it->value : nullptr;
}

template <eAllocBucket N>
ZKPropertyValue const* ZKPropertyMapByAllocBucket<N>::find(ZKPropertyKey const& key) const
{
    auto const it = mTable.find(key);
    return it != mTable.end() ? it->value : nullptr;
}

template <eAllocBucket N>
void ZKPropertyMapByAllocBucket<N>::insert(ZKPropertyKey const& key, ZKPropertyValue* value)
{
    mTable.insert(key, value, true);
}

template <eAllocBucket N> void ZKPropertyMapByAllocBucket<N>::erase(ZKPropertyKey const& key)
{
    auto const it = mTable.find(key);
    if (it != mTable.end())
    {
        delete it->value;
        mTable.erase(it);
    }
}

template <eAllocBucket N>
void ZKPropertyMapByAllocBucket<N>::addPropertyInPlace(ZKPropertyKey const& key, ZKPropertyValue*& value)
{
    ZKPropertyValue* const stored = find(key);
    if (stored == nullptr)
    {
        mTable.insert(key, value, true);
        return;
    }
    // If both pointers name one object, the delete below would free the map's own value.
    if (value != stored)
    {
        if (value != nullptr)
        {
            *stored = *value;
        }
        delete value;
        // The stored object keeps its address, so pointers from earlier find calls stay good.
        value = stored;
    }
}

template <eAllocBucket N>
void ZKPropertyMapByAllocBucket<N>::acceptPropertyVisitor(IZKPropertyVisitor& visitor) const
{
    // The size is read again on each pass because the visitor may change the map: if it erases
    // entry 2 while visiting it, the old entry 3 moves to 2 and is skipped.
    for (unsigned long i = 0; i < mTable.size(); ++i)
    {
        // Copies, so that the visitor's own changes to this map cannot pull them away.
        ZKPropertyKey const key = mTable.at(i).key;
        ZKPropertyValue const* const value = mTable.at(i).value;
        if (value != nullptr)
        {
            visitor.handleProperty(key, kPropertyType_Unknown, *value);
        }
    }
}

// The template bodies are visible only here, so another bucket needs its own instantiation.
template class ZKPropertyMapByAllocBucket<kAllocBucketPropertyMapEntries>;
template class ZKPropertyMapByAllocBucket<kAllocBucketFrame>;
