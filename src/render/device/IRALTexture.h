#pragma once
#include "render/device/RALTextureInfo.h"
#include "render/device/eRALCubemapFace.h"
#include "render/device/eRALSurfaceFormat.h"

class IRALDevice;
class ZKUColor;
class ZKUnicodeString;

// A texture of the render device. Its texels are reached by locking a level; lock and unlock
// bracket every access from the processor.
class IRALTexture
{
public:
    virtual ~IRALTexture() = default;
    // Allocates and describes a new texture; false (the texture unchanged) when the device cannot.
    virtual bool init(IRALDevice& device, RALTextureInfo const& info) = 0;
    virtual bool reInit(IRALDevice& device, RALTextureInfo const& info) = 0;
    // Changes the texture to the format of info at the same size; false leaves it unchanged.
    virtual bool convert(IRALDevice& device, RALTextureInfo const& info) = 0;
    // The texels of a level with the row pitch in bytes; null when the texture cannot be locked.
    virtual unsigned char* lock(unsigned int& pitch, unsigned int level, eRALCubemapFace face) = 0;
    virtual void unlock() = 0;
    virtual void onDeviceReset() = 0;
    virtual void onDeviceLost() = 0;
    virtual bool saveToBMP(ZKUnicodeString const& path) = 0;
    // The addresses of the red, green, blue and alpha bytes of pixel (x, y) in locked texel memory
    // of the format; alpha is null for a format without it. False when the format has no such
    // addresses.
    virtual bool calcColorComponentPositions(unsigned int x, unsigned int y, unsigned char* data,
                                             eRALSurfaceFormat format, unsigned int pitch,
                                             unsigned char*& red, unsigned char*& green, unsigned char*& blue,
                                             unsigned char*& alpha) = 0;
    virtual bool calcColorComponentPositionsConst(unsigned int x, unsigned int y, unsigned char const* data,
                                                  eRALSurfaceFormat format, unsigned int pitch,
                                                  unsigned char const*& red, unsigned char const*& green,
                                                  unsigned char const*& blue,
                                                  unsigned char const*& alpha) const = 0;
    // Lays locked source texels over locked texels of this texture's kind (see IRALBlendTexture);
    // textures that cannot blend refuse.
    virtual bool layerBlend(unsigned char*, unsigned int, RALTextureInfo const&, unsigned char const*,
                            unsigned int, RALTextureInfo const&, float, ZKUColor const&)
    {
        return false;
    }
    virtual RALTextureInfo const& getTextureInfo() const = 0;
    // Render targets redirect drawing into themselves between push and pop; other textures cannot.
    virtual bool push(RALTextureInfo const&, bool&) { return false; }
    virtual bool pop() { return false; }
    // Encoded textures decode into target, using scratch; other textures have nothing to decode.
    virtual bool decodeTexture(IRALDevice&, IRALTexture*&, IRALTexture*&) const { return false; }
};

// A texture the device can draw into: its push and pop redirect drawing into it and back.
using IRALRenderTarget = IRALTexture;
