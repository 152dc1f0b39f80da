/*
 * Forwards ray tests to the renderer that setTargetEntity found; the pointer is kept as it is
 * until that method is called again.
 */
#include "entity/render/ZKEntityRendererRayPicker.h"

#include "entity/render/IZKEntityRenderer.h"
#include "entity/render/IZKViewRenderer.h"

bool ZKEntityRendererRayPicker::intersectRay(ZKULineSegment const& segment, ZKRCollisionResult& result) const
{
    return mpTarget != nullptr && mpTarget->rayPick(segment, result);
}

void ZKEntityRendererRayPicker::setTargetEntity(IZKEntity* entity)
{
    mpTarget = entity != nullptr ? mViewRenderer.getRendererForEntity(*entity) : nullptr;
}
