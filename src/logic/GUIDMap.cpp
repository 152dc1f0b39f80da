/*
 * Keeps the entries sorted by id, so that find and insert share one binary search. With ids 3, 7
 * and 9, lowerBound(5) gives the entry of 7: find returns null, and insert places 5 before it.
 */
#include "logic/GUIDMap.h"

#include "property/value/ZKPropertyValue.h"

#include <algorithm>

GUIDMap::~GUIDMap()
{
    for (Entry const& entry : mEntries)
    {
        delete entry.value;
    }
}

GUIDMap::Entries::const_iterator GUIDMap::lowerBound(unsigned int id) const
{
    return std::lower_bound(mEntries.begin(), mEntries.end(), id,
                            [](Entry const& entry, unsigned int key) { return entry.id < key; });
}

ZKPropertyValue* GUIDMap::find(unsigned int id) const
{
    auto const found = lowerBound(id);
    return found != mEntries.end() && found->id == id ? found->value : nullptr;
}

void GUIDMap::insert(unsigned int id, ZKPropertyValue* value)
{
    // Going through the offset turns the const position into a writable iterator, which replacing
    // the value needs.
    auto const at = mEntries.begin() + (lowerBound(id) - mEntries.begin());
    if (at != mEntries.end() && at->id == id)
    {
        delete at->value;
        at->value = value;
        return;
    }
    mEntries.insert(at, Entry{id, value});
}
