/*
 * Updates a changing set of handlers by separating the walk from edits to the list. Removal just
 * nulls a slot, and handleQueuedHandlerListChanges later closes the gaps, moves queued handlers in
 * and sorts.
 */
#include "input/ZKAInputMgr.h"

#include "input/IZKAInputHandler.h"

#include <algorithm>

ZKAInputMgr::~ZKAInputMgr()
{
    for (IZKAInputHandler* handler : mActive)
    {
        if (handler != nullptr)
        {
            removeInputHandler(handler);
        }
    }
}

void ZKAInputMgr::addInputHandler(IZKAInputHandler* handler)
{
    if (handler != nullptr)
    {
        mPending.push_back(handler);
    }
}

void ZKAInputMgr::removeInputHandler(IZKAInputHandler* handler)
{
    auto const pending = std::find(mPending.begin(), mPending.end(), handler);
    if (pending != mPending.end())
    {
        mPending.erase(pending);
    }
    auto const active = std::find(mActive.begin(), mActive.end(), handler);
    if (active != mActive.end() && handler != nullptr)
    {
        *active = nullptr;
        // The slot is already null, so if deactivate removes the same handler again, that call
        // finds nothing and the recursion ends.
        handler->deactivate();
    }
}

void ZKAInputMgr::update()
{
    // By index: handlers may change the list while it is walked.
    for (std::size_t i = 0; i < mActive.size(); ++i)
    {
        if (mActive[i] != nullptr)
        {
            mActive[i]->update();
        }
    }
    handleQueuedHandlerListChanges();
}

void ZKAInputMgr::handleQueuedHandlerListChanges()
{
    mActive.erase(std::remove(mActive.begin(), mActive.end(), nullptr), mActive.end());
    if (mPending.empty())
    {
        return;
    }
    // An activate call may queue more handlers. They land in mPending, not in the list being
    // walked, and wait for the next update.
    mAdding.swap(mPending);
    for (IZKAInputHandler* handler : mAdding)
    {
        mActive.push_back(handler);
        handler->activate();
    }
    mAdding.clear();
    sortHandlers();
}

bool ZKAInputMgr::sortByPriority(IZKAInputHandler const* a, IZKAInputHandler const* b)
{
    if (a == b || b == nullptr)
    {
        return false;
    }
    // Nulls sort first, since an activate call may have emptied a slot after the gaps were closed.
    // Lower priority values update earlier.
    return a == nullptr || a->getUpdatePriority() < b->getUpdatePriority();
}

void ZKAInputMgr::sortHandlers()
{
    std::sort(mActive.begin(), mActive.end(), sortByPriority);
}
