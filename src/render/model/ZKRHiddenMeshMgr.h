#pragma once
#include "render/model/IZKRHideable.h"

// Keeps one list of hidden types per requester slot and pushes their ascending union, without
// duplicates, to every registered hideable. A hideable registered late starts in the current
// state; one unregistered shows everything again.
class ZKRHiddenMeshMgr
{
public:
    using Types = ZKRModelMesh::HiddenTypes;
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(43);
    // The highest requester slot; requesters are few and the request list grows up to the slot.
    static constexpr int kMaxSlot = 32;

    // Not owned; one registered twice is told everything twice.
    void addHideable(IZKRHideable* hideable);
    // Its first registration; nothing when it has none.
    void removeHideable(IZKRHideable* hideable);
    // Replaces slot's request (an empty list withdraws it), creating empty requests below it.
    // False, changing nothing, for a slot outside 0 to kMaxSlot.
    bool setTypesHidden(Types const& types, int slot);

    Types const& getCombinedTypes() const { return mCombinedTypes; }
    unsigned long getNumRequests() const { return mRequests.size(); }

private:
    void calcCombinedHiddenTypes();

    std::vector<IZKRHideable*, ZKAllocator<IZKRHideable*, kAllocBucket>> mHideables;
    std::vector<Types, ZKAllocator<Types, kAllocBucket>> mRequests;
    Types mCombinedTypes;
};
