#pragma once
#include "core/memory/ZKAllocator.h"

#include <vector>

class IZKAInputHandler;

// The handlers live at a given moment. The list may change at any time, even from inside a
// handler's update: a removal empties the handler's slot at once, an addition waits until every
// handler has been updated, and the list is then sorted by update priority. Handlers are not
// owned.
class ZKAInputMgr
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);

    ZKAInputMgr() = default;
    // Deactivates every live handler; pending ones are dropped without a call.
    ~ZKAInputMgr();
    ZKAInputMgr(ZKAInputMgr const&) = delete;
    ZKAInputMgr& operator=(ZKAInputMgr const&) = delete;

    // Queued; activated at the end of the next update. A null handler is ignored.
    void addInputHandler(IZKAInputHandler* handler);
    // Drops it from the queue, and deactivates it at once if it is live.
    void removeInputHandler(IZKAInputHandler* handler);
    void update();
    std::size_t getNumActiveHandlers() const { return mActive.size(); }

private:
    using List = std::vector<IZKAInputHandler*, ZKAllocator<IZKAInputHandler*, kAllocBucket>>;

    static bool sortByPriority(IZKAInputHandler const* a, IZKAInputHandler const* b);
    void handleQueuedHandlerListChanges();
    void sortHandlers();

    List mActive;
    List mPending;
    // Reused each frame so that the queue can be swapped out without allocating.
    List mAdding;
};
