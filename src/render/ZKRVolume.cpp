/*
 * Asks the renderer for its shape drawer on each call, keeping no copy.
 */
#include "render/ZKRVolume.h"

#include "render/ZKRRenderer.h"

IZKRShapeDraw* ZKRVolume::shapeDraw()
{
    return gR != nullptr ? gR->getShapeDraw() : nullptr;
}
