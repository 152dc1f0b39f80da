/*
 * Turns the picked hit into a transform; a miss leaves out untouched, while a hit resets it first
 * so no earlier orientation survives.
 */
#include "input/ZKCursorRayHitTransformFinder.h"

#include "core/math/ZKUTransform.h"
#include "physics/ZKRayPickOutput.h"

bool ZKCursorRayHitTransformFinder::findTransform(ZKUTransform& out)
{
    ZKRayPickOutput const* const hit = mPicks.findRayPickOutput(mOperators);
    if (hit == nullptr)
    {
        return false;
    }
    out.makeIdentity();
    if (mOrientByNormal)
    {
        out.setOrientation(hit->normal);
    }
    out.setTranslation(hit->position);
    return true;
}
