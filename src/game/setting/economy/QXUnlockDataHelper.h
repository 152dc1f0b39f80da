#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKIdentifier.h"

#include <vector>

class IZKNewManager;
class IZKTaskSource;
class IZKUnlockable;
class ZKAUnlockManager;
class ZKUnicodeString;
struct QXUnlockDisplayData;

// Prepares what a screen shows about locked things: whether they are locked, what they cost, the
// title of the task that opens them and whether they are new.
class QXUnlockDataHelper
{
public:
    using IDs = std::vector<ZKIdentifier, ZKAllocator<ZKIdentifier, kAllocBucketGeneral>>;

    QXUnlockDataHelper(ZKAUnlockManager const& unlocks, IZKNewManager const& newItems, IZKTaskSource const& tasks)
        : mUnlocks(unlocks), mNewItems(newItems), mTasks(tasks)
    {
    }

    // A thing bought with tokens is never new and keeps its requirement text as it was.
    void getUnlockData(ZKIdentifier const& id, QXUnlockDisplayData& data) const;
    // The loc-id token of the title of the task that opens the unlockable; text stays as it was
    // without such a task.
    void getRequirementText(IZKUnlockable const& unlockable, ZKUnicodeString& text) const;
    // Whether every one of several unlockables, any of which opens a thing, is still locked. With
    // a text, and none of them priced in tokens, the text names the task of the last locked one.
    bool isLockedViaList(IDs const& ids, ZKUnicodeString* text) const;

private:
    ZKAUnlockManager const& mUnlocks;
    IZKNewManager const& mNewItems;
    IZKTaskSource const& mTasks;
};
