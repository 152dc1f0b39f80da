/*
 * Wraps the locked target and the source layer in copiers that pair each description with its
 * texels and pitch, then leaves the blending and its result to blendLayers.
 */
#include "render/device/IRALBlendTexture.h"

#include "render/device/RALTextureCopierARGB.h"
#include "render/device/RALTextureManipUtil.h"

bool IRALBlendTexture::layerBlend(unsigned char* data, unsigned int pitch, RALTextureInfo const& info,
                                  unsigned char const* sourceData, unsigned int sourcePitch,
                                  RALTextureInfo const& sourceInfo, float amount, ZKUColor const& colour)
{
    RALTextureCopierARGB target(info, data, pitch);
    RALTextureCopier const source(sourceInfo, sourceData, sourcePitch);
    return RALTextureManipUtil::blendLayers(target, source, amount, colour);
}
