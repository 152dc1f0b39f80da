#pragma once
#include "core/memory/ZKAllocator.h"
#include "input/ZKCursorMotionInfo.h"

#include <vector>

// The players' cursor motion records, one added per player; owns them.
class ZKCursorMotionInfoContainer
{
public:
    ZKCursorMotionInfoContainer() = default;
    ~ZKCursorMotionInfoContainer();
    ZKCursorMotionInfoContainer(ZKCursorMotionInfoContainer const&) = delete;
    ZKCursorMotionInfoContainer& operator=(ZKCursorMotionInfoContainer const&) = delete;

    void reserve(unsigned long count) { mInfos.reserve(count); }
    // A new record, zero at first; null when no memory could be had.
    ZKCursorMotionInfo* addCursorMotionInfo();
    unsigned long size() const { return mInfos.size(); }
    ZKCursorMotionInfo& get(unsigned long index) const { return *mInfos[index]; }

private:
    std::vector<ZKCursorMotionInfo*, ZKAllocator<ZKCursorMotionInfo*, kAllocBucketGeneral>> mInfos;
};
