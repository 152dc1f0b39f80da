/*
 * Brackets the drawing of the shadow depth map and offers the result to materials as a texture.
 * beginGenerate fits and applies the light camera, starts the device's pass and clears it; the
 * caller draws, and endGenerate closes the pass.
 */
#include "render/ZKRShadowMap.h"

#include "core/math/ZKUColor.h"
#include "render/ZKRAABox.h"
#include "render/ZKRRenderer.h"
#include "render/ZKRShadowCamera.h"
#include "render/device/IRALShadowMap.h"
#include "render/device/RALEffectTextureInfo.h"

#include "console/OS.h"

ZKUResourceName const& ZKRShadowMap::getShadowMapName()
{
    static ZKUResourceName const sName(u"ZKRShadowMap");
    return sName;
}

ZKRShadowMap::ZKRShadowMap(IRALShadowMap& map) : IZKRTexture(getShadowMapName()), mMap(map) {}

// The map is asked for its texture at each bind, so the slot gets the one it holds at that moment.
void ZKRShadowMap::bind(RALEffectTextureInfo const& slot) const
{
    slot.setTexture(mMap.getTexture());
}

bool ZKRShadowMap::beginGenerate(ZKRShadowCamera& shadowCamera, ZKRCamera const& viewCamera,
                                 ZKUVector3 const& lightDirection, ZKRAABox const& focusBox)
{
    // An empty box has no extent to fit the camera to: its projection would not be finite.
    if (focusBox.isEmpty())
    {
        OSReport("The shadow focus box is empty; no shadow map is drawn.\n");
        return false;
    }
    mGenerating = true;
    if (!shadowCamera.setup(viewCamera, lightDirection, focusBox, mMap.getUVScale()))
    {
        return false;
    }
    shadowCamera.apply();
    mMap.beginRender();
    if (gR == nullptr || gR->isDeviceLost())
    {
        return false;
    }
    // The clear follows beginRender so that it acts on the map's pass. Depth 1.0 is the far end of
    // the range.
    gR->clearBuffers(true, true, false, ZKUColor::kWhite, 1.0f, 0);
    gR->syncDeviceStates();
    return true;
}

bool ZKRShadowMap::endGenerate()
{
    mGenerating = false;
    mMap.endRender();
    return gR != nullptr && !gR->isDeviceLost();
}

unsigned int ZKRShadowMap::getResolution() const
{
    return mMap.getResolution();
}
