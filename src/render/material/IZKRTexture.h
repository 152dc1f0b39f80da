#pragma once
#include "core/file/ZKUResource.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUSequenced.h"
#include "render/device/RALTextureInfo.h"
#include "render/device/eRALCubemapFace.h"

class IRALTexture;
class RALEffectTextureInfo;
class ZKUColor;

// A texture as a loadable resource of the texture type; its resource name is the one it was loaded
// under, extension included. What every texture does is bind itself into an effect's texture slot.
// A texture with texels of its own also offers them: they are reached by locking a mip level, in
// the device's layout, so they are read and written through the device texture's texel addresses.
// A texture without texels of its own (one that shows other textures) keeps the defaults below.
class IZKRTexture : public ZKUResource, public ZKUSequenced
{
public:
    explicit IZKRTexture(ZKUResourceName const& name) : ZKUResource(name, getStaticResourceType()) {}

    static ZKUResourceType getStaticResourceType() { return kResourceTypeTexture; }

    // Binds the device texture to show now (none when there is none) to an effect's texture slot.
    virtual void bind(RALEffectTextureInfo const& slot) const = 0;

    // The texels of a level (face kRALCubemapFace_None for a plain texture) with the row pitch in
    // bytes; null when the texture cannot be locked.
    virtual unsigned char* lock(unsigned int&, unsigned int, eRALCubemapFace) { return nullptr; }
    // Called only after a lock that succeeded.
    virtual void unlock() {}
    // The description, refreshed from the device texture.
    virtual RALTextureInfo const& getRalInfo() const { return RALTextureInfo::sDefaultTextureInfo; }
    // Copies a bitmap of 3 bytes per texel (red, green, blue; rows from the top) into locked
    // texels, every texel opaque; false when the texture's format takes no such copy.
    virtual bool copyTexelsFromBitmap(unsigned char*, unsigned char const*, unsigned int) const
    {
        return false;
    }
    // The colour of the locked texel at (x, y), each channel from 0 to 1; unchanged when the texel
    // cannot be addressed.
    virtual void getColorValueForPixel(unsigned char const*, unsigned int, unsigned int, unsigned int,
                                       ZKUColor&) const
    {
    }
    // The device texture, which finds the bytes of one texel's channels; null when there is none.
    virtual IRALTexture* getRALTexture() { return nullptr; }
};
