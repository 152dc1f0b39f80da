#pragma once
#include "core/memory/eAllocBucket.h"
#include "core/string/ZKIdentifier.h"
#include "property/keys/ZKAttentionEventTypes.h"

#include <utility>
#include <vector>

class IZKPropertyVector;

// Maps attention events to reaction keys. The wildcard event sets the key of every event the map
// does not name; mapping an event again keeps the later key.
class JVRAttentionEventToReactionMapper
{
public:
    using Event = ZKAttentionEventTypes::eAttentionEvents;

    JVRAttentionEventToReactionMapper() { mEntries.reserve(10); }
    virtual ~JVRAttentionEventToReactionMapper() = default;

    // A mapper filled from an "AttentionEventToResponseMap": per map entry "AttentionEventKey"
    // (default the null event) to "ResponseKey" (default empty), in order.
    static JVRAttentionEventToReactionMapper* create(IZKPropertyVector const& responses, eAllocBucket bucket);

    void addMapping(Event event, ZKIdentifier const& key);
    // The event's key, else the wildcard key, else the invalid identifier.
    ZKIdentifier const& getReactionKey(Event event) const;

private:
    // Sorted by event.
    std::vector<std::pair<int, ZKIdentifier>> mEntries;
    ZKIdentifier mWildcard;
};
