#pragma once
#include "core/file/IZKUResource.h"
#include "core/math/ZKUSequenced.h"
#include "render/device/RALTextureInfo.h"
#include "render/device/eRALCubemapFace.h"

class IRALTexture;
class RALEffectTextureInfo;
class ZKUColor;

// A texture as a loadable resource; its resource name is the one it was loaded under, extension
// included. Its texels are reached by locking a mip level; their layout is the device's, so they
// are read and written through the device's texel copier and reader.
class IZKRTexture : public IZKUResource, public ZKUSequenced
{
public:
    static ZKUResourceType getStaticResourceType() { return kResourceTypeTexture; }

    // The texels of a level (face kRALCubemapFace_None for a plain texture) with the row pitch in
    // bytes; null when the texture cannot be locked.
    virtual unsigned char* lock(unsigned int& pitch, unsigned int level, eRALCubemapFace face) = 0;
    virtual void unlock() = 0;
    // The description, refreshed from the device texture.
    virtual RALTextureInfo const& getRalInfo() const = 0;
    // Copies a bitmap of 3 bytes per texel (red, green, blue; rows from the top) into locked
    // texels, every texel opaque; false when the texture's format takes no such copy.
    virtual bool copyTexelsFromBitmap(unsigned char* texels, unsigned char const* bitmap,
                                      unsigned int pitch) const = 0;
    // The colour of the locked texel at (x, y), each channel from 0 to 1.
    virtual void getColorValueForPixel(unsigned char const* texels, unsigned int pitch, unsigned int x,
                                       unsigned int y, ZKUColor& colour) const = 0;
    // The device texture, which finds the bytes of one texel's channels; null when there is none.
    virtual IRALTexture* getRALTexture() = 0;
    // Binds the device texture (none when there is none) to an effect's texture slot.
    virtual void bind(RALEffectTextureInfo const& slot) const = 0;
};
