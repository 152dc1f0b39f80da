#pragma once
#include "core/file/IZKUResource.h"
#include "render/device/RALTextureInfo.h"
#include "render/device/eRALCubemapFace.h"

class IRALTexture;

// A texture as a loadable resource; its resource name is the one it was loaded under, extension
// included.
class IZKRTexture : public IZKUResource
{
public:
    static ZKUResourceType getStaticResourceType() { return kResourceTypeTexture; }

    // The texels of the mip level with the row pitch in bytes; null when there is no device texture.
    virtual unsigned char* lock(unsigned int& pitch, unsigned int mipLevel, eRALCubemapFace face) = 0;
    // Only after a lock that succeeded.
    virtual void unlock() = 0;
    virtual RALTextureInfo const& getRalInfo() const = 0;
    // Null when there is no device texture.
    virtual IRALTexture* getRALTexture() = 0;
};
