#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUMessage.h"

#include <utility>
#include <vector>

class IZKUMessageHandler;

// Remote buttons mapped to the messages they send; one button may send several, in the order
// they were added. The messages are shared, not copied.
class ZKUKeyToMessageMap
{
public:
    static constexpr eAllocBucket kAllocBucketEntries = static_cast<eAllocBucket>(13);

    // Takes a reference to message; a null message is ignored.
    void addButtonMapping(unsigned int button, ZKUMessage* message);
    // Dispatches at once every message mapped to button, in insertion order.
    void sendMessagesForButton(IZKUMessageHandler& handler, unsigned int button) const;

private:
    using Entry = std::pair<unsigned int, ZKURefCountedPtr<ZKUMessage>>;
    // Sorted by button; equal buttons in insertion order.
    std::vector<Entry, ZKAllocator<Entry, kAllocBucketEntries>> mEntries;
};
