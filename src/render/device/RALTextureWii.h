#pragma once
#include "core/math/ZKUDangleAlertSafeHandled.h"
#include "core/math/ZKURefCountedPtr.h"
#include "render/device/IRALBlendTexture.h"
#include "render/device/RALTextureSourceInfo.h"

#include "console/GX.h"

class ZKUCodecFactory;

// A texture of the console: a GX texture object over texel memory held by a shared source buffer,
// which is either the texture's own allocation or the bytes of the file it was read from.
class RALTextureWii : public IRALBlendTexture, public ZKUDangleAlertSafeHandled
{
public:
    RALTextureWii() = default;
    // Shares the given source; initTexture places the texture inside it.
    explicit RALTextureWii(ZKURefCountedPtr<RALTextureSourceInfo>& source);

    bool init(IRALDevice& device, RALTextureInfo const& info) override;
    bool reInit(IRALDevice& device, RALTextureInfo const& info) override { return init(device, info); }
    // To the compressed format only, from RGBA8 in whole 8 x 8 tiles, through the device's block
    // codec; a texture that cannot convert is left as it was.
    bool convert(IRALDevice& device, RALTextureInfo const& info) override;
    // Levels at and beyond the texture's level count give null.
    unsigned char* lock(unsigned int& pitch, unsigned int level, eRALCubemapFace face) override;
    void unlock() override;
    void onDeviceReset() override {}
    void onDeviceLost() override {}
    bool saveToBMP(ZKUnicodeString const&) override { return false; }
    bool calcColorComponentPositions(unsigned int x, unsigned int y, unsigned char* data,
                                     eRALSurfaceFormat format, unsigned int pitch, unsigned char*& red,
                                     unsigned char*& green, unsigned char*& blue,
                                     unsigned char*& alpha) override;
    bool calcColorComponentPositionsConst(unsigned int x, unsigned int y, unsigned char const* data,
                                          eRALSurfaceFormat format, unsigned int pitch,
                                          unsigned char const*& red, unsigned char const*& green,
                                          unsigned char const*& blue,
                                          unsigned char const*& alpha) const override;
    RALTextureInfo const& getTextureInfo() const override { return mInfo; }

    // Loads the texture into a texture map of the pipeline.
    void setTexture(GXTexMapID map) const;
    // Takes effect the next time the texture is loaded into a map.
    void setWrapMode(GXTexWrapMode wrapS, GXTexWrapMode wrapT)
    {
        GXInitTexObjWrapMode(&mTexObj, wrapS, wrapT);
    }
    // Describes the texture as width x height texels of format at data, inside the source.
    void initTexture(void* data, unsigned short width, unsigned short height, GXTexFmt format,
                     GXTexWrapMode wrapS, GXTexWrapMode wrapT, unsigned char mipmap,
                     RALTextureInfo const& info);

    // Takes effect the next time the texture is loaded into a map.
    void setFilter(GXTexFilter minFilter, GXTexFilter magFilter)
    {
        GXInitTexObjLOD(&mTexObj, minFilter, magFilter, 0.0f, 0.0f, 0.0f, GX_FALSE, GX_FALSE, GX_ANISO_1);
    }

    // Bytes per texel of a format as locks address them; 0 for formats that cannot be locked.
    static unsigned int calculateBPP(GXTexFmt format);
    // Initialises texture, a new one the caller hands over (it may be null), from info and locks its
    // level 0 for filling. When that fails, failure is reported, the texture deleted and set to
    // null, and the result is null.
    static unsigned char* initLocked(RALTextureWii*& texture, IRALDevice& device, RALTextureInfo const& info,
                                     char const* failure);

protected:
    // The level-0 texels, whatever the format; null before the texture has memory. Copies out of the
    // frame buffer write here.
    unsigned char* getTexelMemory() const { return mpMemory; }

private:
    struct TextureParams
    {
        unsigned short width;
        unsigned short height;
        unsigned char mipCount;
        GXTexFmt format;
        unsigned long bufferSize;
    };
    static bool getTextureParams(RALTextureInfo const& info, TextureParams& params);
    // A new source of size bytes; null when no memory is left.
    RALTextureSourceInfo* createTexture(unsigned long size);
    // The level-0 RGBA8 texels compressed into the console's block layout at out, described by info.
    bool encodeCMPR(ZKUCodecFactory& codecs, unsigned char const* texels, unsigned int pitch,
                    RALTextureInfo const& info, unsigned char* out) const;

    GXTexObj mTexObj{};
    ZKURefCountedPtr<RALTextureSourceInfo> mSource;
    unsigned char* mpMemory = nullptr;
    RALTextureInfo mInfo;
    unsigned char* mpLocked = nullptr;
    unsigned int mLockedSize = 0;
};
