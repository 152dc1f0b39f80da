#pragma once
#include "physics/IZKRayPickedBodyInfoCache.h"
#include "physics/havok/ZKHavokRayPickedBodyInfo.h"

#include <deque>

// The body records of one frame's pick rays. A record stays where it is until the cache is
// emptied, however many follow it.
class ZKHavokRayPickedBodyInfoCache : public IZKRayPickedBodyInfoCache
{
public:
    void emptyCache() override { mInfos.clear(); }
    ZKHavokRayPickedBodyInfo* getNewInfo(hkpShape const* shape, hkpRigidBody const* body)
    {
        return &mInfos.emplace_back(shape, body);
    }
    unsigned long size() const { return mInfos.size(); }

private:
    std::deque<ZKHavokRayPickedBodyInfo> mInfos;
};
