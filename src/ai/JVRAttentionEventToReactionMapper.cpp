/*
 * Builds and searches a sorted list that gives attention events their reaction keys. Entries are
 * added in order from a property vector, and both adding and looking up use the same binary
 * search. The wildcard key is kept apart from the list and answers for events not found in it.
 */
#include "ai/JVRAttentionEventToReactionMapper.h"

#include "ai/JVRPropKeys.h"
#include "core/memory/ZKMemoryOperators.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValue.h"

#include <algorithm>

JVRAttentionEventToReactionMapper* JVRAttentionEventToReactionMapper::create(IZKPropertyVector const& responses,
                                                                             eAllocBucket bucket)
{
    auto* const mapper = new (bucket) JVRAttentionEventToReactionMapper();
    if (mapper == nullptr)
    {
        return nullptr;
    }
    for (PropertyTypeValuePair const& element : responses)
    {
        ZKURefCountedPtr<IZKPropertyMap> const entry = static_cast<ZKURefCountedPtr<IZKPropertyMap>>(*element.value);
        if (entry)
        {
            mapper->addMapping(entry->getPropertyConst<Event>(kAttentionEventKeyToken, ZKAttentionEventTypes::kNullEvent),
                               ZKIdentifier(entry->getStringToken(kResponseKeyToken, ZKStringToken())));
        }
    }
    return mapper;
}

void JVRAttentionEventToReactionMapper::addMapping(Event event, ZKIdentifier const& key)
{
    if (event == ZKAttentionEventTypes::kWildcardAttentionEvent)
    {
        mWildcard = key;
        return;
    }
    // With entries for 3 and 7, adding 5 finds the place of 7 and inserts before it, which keeps
    // the order the search relies on.
    auto const at = std::lower_bound(mEntries.begin(), mEntries.end(), static_cast<int>(event),
                                     [](auto const& entry, int wanted) { return entry.first < wanted; });
    if (at != mEntries.end() && at->first == event)
    {
        at->second = key;
        return;
    }
    mEntries.insert(at, {static_cast<int>(event), key});
}

// An event mapped to an empty key returns that key, not the wildcard. The reference may point into
// the vector, so do not hold it across an addMapping.
ZKIdentifier const& JVRAttentionEventToReactionMapper::getReactionKey(Event event) const
{
    auto const at = std::lower_bound(mEntries.begin(), mEntries.end(), static_cast<int>(event),
                                     [](auto const& entry, int wanted) { return entry.first < wanted; });
    if (at != mEntries.end() && at->first == event)
    {
        return at->second;
    }
    return mWildcard.isValid() ? mWildcard : ZKIdentifier::sInvalidIdentifier;
}
