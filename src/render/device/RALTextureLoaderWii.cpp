/*
 * Binds a texture palette file, takes its first image and wraps it in a device texture. The
 * hardware format is translated to a surface format before anything is allocated, so an image that
 * cannot be described ends in null with the caller's info unchanged.
 */
#include "render/device/RALTextureLoaderWii.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/device/RALTextureInfo.h"
#include "render/device/RALTextureWii.h"

#include "console/TPL.h"

namespace
{
// Leaves format unset when it returns false, so callers must test the result before reading it.
// Hardware formats without a case here, such as GX_TF_RGB565, are refused.
bool surfaceFormatOf(u32 gxFormat, eRALSurfaceFormat& format)
{
    switch (gxFormat)
    {
    case GX_TF_I8:
        format = kRALSurfaceFormat_I8;
        return true;
    case GX_TF_IA8:
        format = kRALSurfaceFormat_IA8;
        return true;
    case GX_TF_RGB5A3:
        format = kRALSurfaceFormat_RGB5A3;
        return true;
    case GX_TF_RGBA8:
        format = kRALSurfaceFormat_RGBA8;
        return true;
    case GX_TF_CMPR:
        format = kRALSurfaceFormat_DXT1;
        return true;
    case GX_TF_Z16:
        format = kRALSurfaceFormat_D16;
        return true;
    case GX_TF_Z24X8:
        format = kRALSurfaceFormat_D24X8;
        return true;
    case GX_CTF_A8:
        format = kRALSurfaceFormat_A8;
        return true;
    default:
        return false;
    }
}
} // namespace

IRALTexture* RALTextureLoaderWii::load(ZKURefCountedPtr<RALTextureSourceInfo>& source, RALTextureInfo& info)
{
    if (!source)
    {
        return nullptr;
    }
    TPLPalette palette;
    if (!TPLBind(&palette, source->getTextureSource(), static_cast<u32>(source->getSize())))
    {
        return nullptr;
    }
    TPLDescriptor const* const descriptor = TPLGet(&palette, 0);
    eRALSurfaceFormat format;
    // The null test has to come first, because the format is read through the descriptor.
    if (descriptor == nullptr || !surfaceFormatOf(descriptor->textureHeader->format, format))
    {
        return nullptr;
    }
    // Levels are counted inclusively below: a minimum of 0 and a maximum of 3 give 4.
    TPLHeader const& header = *descriptor->textureHeader;
    RALTextureInfo loaded;
    loaded.width = header.width;
    loaded.height = header.height;
    // A level range written backwards holds one level.
    loaded.mipCount = header.maxLOD >= header.minLOD ? header.maxLOD - header.minLOD + 1u : 1u;
    loaded.surfaceFormat = format;
    loaded.flags[3] = 1;
    // The texture is given the source as well as the texel pointer, since the image is used in
    // place and depends on the file's bytes staying alive.
    auto* texture = new (eAllocBucket(28)) RALTextureWii(source);
    texture->initTexture(const_cast<void*>(header.data), header.width, header.height,
                         static_cast<GXTexFmt>(header.format), static_cast<GXTexWrapMode>(header.wrapS),
                         static_cast<GXTexWrapMode>(header.wrapT), GX_FALSE, loaded);
    info = loaded;
    return texture;
}
