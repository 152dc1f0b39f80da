/*
 * Blends a layer texture into texels the generator has already locked. The generator calls setup
 * just before operate: setup tries to decode the layer into the shared scratch textures, and
 * operate then reads either that copy or the layer's own device texture. The scratch textures die
 * at the end of each run, so the pointer to the decoded copy is only good between those two calls.
 */
#include "render/material/ZKRTextureGenLayerBlender.h"

#include "render/device/IRALTexture.h"
#include "render/material/ZKRTexture.h"

ZKStringToken const ZKRTextureGenLayerBlender::sType("LayerBlender");

void ZKRTextureGenLayerBlender::setLayer(ZKURefCountedPtr<ZKRTexture> const& layer, float alpha,
                                         ZKUColor const& tint)
{
    mpLayer = layer;
    mAlpha = alpha;
    mTint = tint;
    // A copy decoded from the previous layer must not be paired with the new one.
    mpDecodedLayer = nullptr;
}

void ZKRTextureGenLayerBlender::getDestinationTextureSize(int& width, int& height) const
{
    width = mpLayer ? static_cast<int>(mpLayer->getRalInfo().width) : 0;
    height = mpLayer ? static_cast<int>(mpLayer->getRalInfo().height) : 0;
}

bool ZKRTextureGenLayerBlender::setup(IRALDevice& device, IRALTexture*& scratch1, IRALTexture*& scratch2)
{
    if (!mpLayer || mpLayer->getRALTexture() == nullptr)
    {
        mpDecodedLayer = nullptr;
        return false;
    }
    bool const decoded = mpLayer->getRALTexture()->decodeTexture(device, scratch1, scratch2);
    // A layer that was not decoded is no failure: getSource then falls back to its own device
    // texture.
    mpDecodedLayer = decoded ? scratch1 : nullptr;
    return true;
}

IRALTexture* ZKRTextureGenLayerBlender::getSource() const
{
    // The checks in operate are made on the layer's description, so the copy stands in only when
    // its own description matches that.
    if (mpDecodedLayer != nullptr &&
        mpDecodedLayer->getTextureInfo().textureFormatsMatch(mpLayer->getRalInfo()))
    {
        return mpDecodedLayer;
    }
    return mpLayer->getRALTexture();
}

bool ZKRTextureGenLayerBlender::operate(unsigned char* texels, unsigned int pitch, ZKRTexture& destination)
{
    if (!mpLayer || mpLayer->getRALTexture() == nullptr || destination.getRALTexture() == nullptr)
    {
        return false;
    }
    RALTextureInfo const layerInfo = mpLayer->getRalInfo();
    RALTextureInfo const destinationInfo = destination.getRalInfo();
    // Nothing is scaled here: a 256 x 256 layer fits a 256 x 256 destination, but a 128 x 256 one
    // is refused.
    if (layerInfo.width != destinationInfo.width || layerInfo.height != destinationInfo.height ||
        (layerInfo.surfaceFormat != kRALSurfaceFormat_RGBA8 &&
         layerInfo.surfaceFormat != kRALSurfaceFormat_I8) ||
        destinationInfo.surfaceFormat != kRALSurfaceFormat_RGBA8)
    {
        return false;
    }
    IRALTexture* const source = getSource();
    unsigned int sourcePitch = 0;
    unsigned char const* const sourceTexels = source->lock(sourcePitch, 0, kRALCubemapFace_None);
    if (sourceTexels == nullptr)
    {
        return false;
    }
    bool const blended = destination.getRALTexture()->layerBlend(
        texels, pitch, destinationInfo, sourceTexels, sourcePitch, source->getTextureInfo(), mAlpha, mTint);
    source->unlock();
    return blended;
}
