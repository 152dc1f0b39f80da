/*
 * Builds a shadow box from a nested map, writing the caller's box just when both vectors are
 * present.
 */
#include "game/camera/QXCameraShadowBoxLoader.h"

#include "core/math/IZKErrorHandler.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "render/ZKRAABox.h"

bool QXCameraShadowBoxLoader::loadShadowBox(IZKPropertyMap const& map, ZKRAABox& box, IZKErrorHandler* errors)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const boxMap = map.getPropertyMapConst(kShadowFocusBoxToken, nullptr);
    // The box is optional, so its absence is not reported, unlike an incomplete one.
    if (!boxMap)
    {
        return false;
    }
    // These point into boxMap's values, so boxMap has to be held until the box is built.
    ZKUVector3 const* centre = boxMap->getPropertyPointerConst<ZKUVector3>(kShadowFocusBoxPositionToken);
    ZKUVector3 const* size = boxMap->getPropertyPointerConst<ZKUVector3>(kShadowFocusBoxSizeToken);
    if (centre == nullptr || size == nullptr)
    {
        if (errors != nullptr)
        {
            errors->report("\"ShadowFocusBox\" needs \"ShadowFocusBoxPosition\" and \"ShadowFocusBoxSize\"; the "
                           "default box stands.");
        }
        return false;
    }
    box = ZKRAABox(*centre, size->x, size->y, size->z);
    return true;
}
