/*
 * Passes the point on to the renderer; a subclass built without one must override this call.
 */
#include "entity/render/ZKWorldToScreenCalculator.h"

#include "core/math/ZKUVector2.h"
#include "render/ZKRRenderer.h"

void ZKWorldToScreenCalculator::getUniScreenPosFromWorldPos(ZKUVector3 const& world, ZKUVector2& screen) const
{
    mpRenderer->uniScreenCoordsFromWorldPoint(world, screen.x, screen.y);
}
