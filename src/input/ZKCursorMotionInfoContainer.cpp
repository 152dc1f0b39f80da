/*
 * Allocates each record on its own, so a pointer handed out stays valid while mInfos grows, until
 * the container deletes it.
 */
#include "input/ZKCursorMotionInfoContainer.h"

#include "core/memory/ZKMemoryOperators.h"

ZKCursorMotionInfoContainer::~ZKCursorMotionInfoContainer()
{
    for (ZKCursorMotionInfo* info : mInfos)
    {
        delete info;
    }
}

ZKCursorMotionInfo* ZKCursorMotionInfoContainer::addCursorMotionInfo()
{
    auto* const info = new (kAllocBucketGeneral) ZKCursorMotionInfo();
    if (info != nullptr)
    {
        mInfos.push_back(info);
    }
    return info;
}
