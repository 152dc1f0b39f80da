#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"

#include <utility>
#include <vector>

class ZKUICursorSetter;

// One player's cursors, bottom first, each with its owner (the null token for none): the top
// entry is the image shown. An owner pops its own most recent entry, whatever lies above it.
class ZKUICursorStack
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(64);

    explicit ZKUICursorStack(ZKUICursorSetter& setter) : mSetter(setter) {}

    // On top, whether or not the owner has entries already; then shown.
    void pushCursor(ZKUnicodeString const& image, ZKStringToken const& owner);
    // The owner's entry nearest the top goes; the top is shown again either way.
    void popCursor(ZKStringToken const& owner);
    // Down to the bottom entry, which is shown; an empty stack stays as it is.
    void clearCursorStack();
    // Shows the top entry; an empty stack leaves the last image on screen.
    void forceCursorUpdate();

    unsigned long size() const { return mEntries.size(); }

private:
    using Entry = std::pair<ZKUnicodeString, ZKStringToken>;

    std::vector<Entry, ZKAllocator<Entry, kAllocBucket>> mEntries;
    ZKUICursorSetter& mSetter;
};
