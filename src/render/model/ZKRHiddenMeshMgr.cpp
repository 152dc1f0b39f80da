/*
 * Merges the requests of all slots and pushes the result to the hideables. Each accepted request
 * is stored under its slot, then the union is rebuilt from scratch and sent out, so a type hidden
 * by two slots stays hidden until both have withdrawn it.
 */
#include "render/model/ZKRHiddenMeshMgr.h"

#include <algorithm>
#include <set>
#include <utility>

void ZKRHiddenMeshMgr::addHideable(IZKRHideable* hideable)
{
    mHideables.push_back(hideable);
    hideable->setTypesHidden(mCombinedTypes);
}

void ZKRHiddenMeshMgr::removeHideable(IZKRHideable* hideable)
{
    auto const found = std::ranges::find(mHideables, hideable);
    if (found == mHideables.end())
    {
        return;
    }
    hideable->setTypesHidden(Types());
    mHideables.erase(found);
}

bool ZKRHiddenMeshMgr::setTypesHidden(Types const& types, int slot)
{
    if (slot < 0 || slot > kMaxSlot)
    {
        return false;
    }
    auto const index = static_cast<unsigned long>(slot);
    if (index >= mRequests.size())
    {
        // Copied first: types may be another slot's request, which growing moves.
        Types request(types);
        // With one request present, slot 3 grows the list to four and leaves slots 1 and 2 empty.
        mRequests.resize(index + 1);
        mRequests[index] = std::move(request);
    }
    else if (&mRequests[index] != &types)
    {
        mRequests[index] = types;
    }
    calcCombinedHiddenTypes();
    // By index: a hideable told of the change may register or unregister another.
    for (unsigned long i = 0; i < mHideables.size(); ++i)
    {
        mHideables[i]->setTypesHidden(mCombinedTypes);
    }
    return true;
}

void ZKRHiddenMeshMgr::calcCombinedHiddenTypes()
{
    // The set sorts and drops duplicates: requests {4, 2} and {2, 7} give 2, 4, 7.
    std::set<int, std::less<int>, ZKAllocator<int, kAllocBucketGeneral>> combined;
    for (Types const& request : mRequests)
    {
        combined.insert(request.begin(), request.end());
    }
    mCombinedTypes.assign(combined.begin(), combined.end());
}
