/*
 * Keeps button and message pairs in one sorted vector and sends a button's messages by finding the
 * start of its run and walking to the end of it. Adding relies on the same order, so both searches
 * must compare by button alone.
 */
#include "core/message/ZKUKeyToMessageMap.h"

#include "core/message/IZKUMessageHandler.h"

#include <algorithm>

namespace
{
// Compares an entry with a bare button, in the argument order lower_bound needs.
bool buttonLess(std::pair<unsigned int, ZKURefCountedPtr<ZKUMessage>> const& entry, unsigned int button)
{
    return entry.first < button;
}
} // namespace

void ZKUKeyToMessageMap::addButtonMapping(unsigned int button, ZKUMessage* message)
{
    if (message == nullptr)
    {
        return;
    }
    // Finds the place behind equal buttons, which keeps insertion order: with buttons 3, 5, 5, 9,
    // a new 5 goes to index 3, before the 9.
    auto const after = std::upper_bound(mEntries.begin(), mEntries.end(), button,
                                        [](unsigned int b, Entry const& entry) { return b < entry.first; });
    mEntries.insert(after, Entry(button, message));
}

void ZKUKeyToMessageMap::sendMessagesForButton(IZKUMessageHandler& handler, unsigned int button) const
{
    // Finds the first entry not below button; for 5 in 3, 5, 5, 9 that is index 1, and the loop
    // stops at the 9.
    auto const first = std::lower_bound(mEntries.begin(), mEntries.end(), button, buttonLess);
    // By index with a reference held: a listener may add mappings meanwhile.
    for (auto i = static_cast<unsigned long>(first - mEntries.begin());
         i < mEntries.size() && mEntries[i].first == button; ++i)
    {
        ZKURefCountedPtr<ZKUMessage> const message = mEntries[i].second;
        handler.dispatchMessage(*message);
    }
}
