/*
 * Brings textures to a source format by re-initialising them, or to a destination format by
 * converting them, and leaves a texture already in that format alone. Converters without a source
 * of their own share one static format, which the first texture they normalise fixes.
 */
#include "render/device/RALRuntimeTextureConverter.h"

#include "render/device/IRALTexture.h"

eRALSurfaceFormat RALRuntimeTextureConverter::sStaticSrcFormat = kRALSurfaceFormat_None;

RALRuntimeTextureConverter::RALRuntimeTextureConverter(eRALSurfaceFormat const& source,
                                                       eRALSurfaceFormat const& destination)
    : mSource(source), mDestination(destination)
{
}

bool RALRuntimeTextureConverter::normalizeTexture(IRALTexture* texture, IRALDevice& device)
{
    if (texture == nullptr)
    {
        return false;
    }
    eRALSurfaceFormat format = mSource;
    if (format == kRALSurfaceFormat_None)
    {
        if (sStaticSrcFormat == kRALSurfaceFormat_None)
        {
            // If the first texture is RGBA8, a later IA8 one is re-initialised as RGBA8, by other
            // converters without a source too.
            sStaticSrcFormat = texture->getTextureInfo().surfaceFormat;
        }
        format = sStaticSrcFormat;
        // A texture with no format fixes nothing, so the next one can still set it.
        if (format == kRALSurfaceFormat_None)
        {
            return false;
        }
    }
    if (texture->getTextureInfo().surfaceFormat == format)
    {
        return true;
    }
    RALTextureInfo info = texture->getTextureInfo();
    info.surfaceFormat = format;
    return texture->reInit(device, info);
}

bool RALRuntimeTextureConverter::convertTexture(IRALTexture* texture, IRALDevice& device) const
{
    if (texture == nullptr)
    {
        return false;
    }
    if (texture->getTextureInfo().surfaceFormat == mDestination)
    {
        return true;
    }
    RALTextureInfo info = texture->getTextureInfo();
    info.surfaceFormat = mDestination;
    return texture->convert(device, info);
}
