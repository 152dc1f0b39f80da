#pragma once
#include "core/math/ZKUVector3.h"
#include "navigation/ZKNavTypes.h"

#include <memory>

class ZKNavShape;

// A one- or two-way link between two shapes that do not overlap: where the crossing starts and
// lands. A route reserves it (available false) until it has crossed it.
// The life token expires when the bridge is deleted, so a route that outlives the navigation
// (a setting unloads before its animals) knows not to give the bridge back.
struct ZKNavRepBridge
{
    bool evaluateParentAndChildForSimilarity(ZKNavShape const* a, ZKNavShape const* b) const
    {
        return mFrom == a && mTo == b;
    }
    void updateBridge(eNavRepBridgeType type, ZKNavShape* from, ZKNavShape* to, ZKUVector3 const& start,
                      ZKUVector3 const& end, bool directed)
    {
        mType = type;
        mFrom = from;
        mTo = to;
        mStart = start;
        mEnd = end;
        mDirected = directed;
        mAvailable = true;
    }

    ZKNavShape* mFrom = nullptr;
    ZKNavShape* mTo = nullptr;
    ZKUVector3 mStart;
    ZKUVector3 mEnd;
    eNavRepBridgeType mType = kNavBridgeJump;
    ZKUVector3 mDirection;
    bool mAvailable = true;
    bool mDirected = false;
    ZKUVector3 mAuxiliary;
    std::shared_ptr<char const> mLife = std::make_shared<char const>();
};
