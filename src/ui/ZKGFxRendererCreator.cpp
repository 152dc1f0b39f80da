/*
 * Builds the Flash renderer and hands it out as the kit's base type only once its init succeeds.
 */
#include "ui/ZKGFxRendererCreator.h"

#include "ui/ZKGFxRenderer.h"

GPtr<GRenderer> ZKGFxRendererCreator::createRenderer()
{
    GPtr<ZKGFxRenderer> const renderer =
        GPtr<ZKGFxRenderer>::Adopt(new ZKGFxRenderer(mWindow, mDevice, mResources, mMaterial));
    if (!renderer->init())
    {
        return GPtr<GRenderer>();
    }
    return GPtr<GRenderer>(renderer.GetPtr());
}
