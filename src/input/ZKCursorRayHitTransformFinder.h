#pragma once
#include "entity/IZKRayPickOutputFinder.h"
#include "input/IZKTransformFinder.h"

// The place of the nearest hit under a player's cursor, turned to face along the hit's normal when
// asked.
class ZKCursorRayHitTransformFinder : public IZKTransformFinder
{
public:
    ZKCursorRayHitTransformFinder(IZKRayPickOutputFinder const& picks, bool orientByNormal)
        : mPicks(picks), mOrientByNormal(orientByNormal)
    {
    }

    // False when nothing is under the cursor.
    bool findTransform(ZKUTransform& out) override;

private:
    IZKRayPickOutputFinder const& mPicks;
    // Empty: every hit counts.
    IZKRayPickOutputFinder::Operators mOperators;
    bool mOrientByNormal;
};
