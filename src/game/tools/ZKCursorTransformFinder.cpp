/*
 * Copies the tool-plane handler's stored position into an identity transform, without recomputing
 * it.
 */
#include "game/tools/ZKCursorTransformFinder.h"

#include "core/math/ZKUTransform.h"
#include "game/tools/ZKToolPlaneCursorLocationHandler.h"

bool ZKCursorTransformFinder::findTransform(ZKUTransform& out)
{
    out.makeIdentity();
    out.setTranslation(mToolPlane.getPosition());
    return true;
}
