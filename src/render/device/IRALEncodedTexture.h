#pragma once
#include "core/math/ZKUDangleAlertSafeHandled.h"
#include "core/math/ZKURefCountedPtr.h"
#include "render/device/IRALBlendTexture.h"
#include "render/device/RALTextureSourceInfo.h"

class IRALTextureCodec;

// A texture kept in an encoded form: it cannot be locked or drawn, only decoded into a device
// texture on demand. The encoded bytes are the source's, shared with whoever read the file.
class IRALEncodedTexture : public IRALBlendTexture, public ZKUDangleAlertSafeHandled
{
public:
    explicit IRALEncodedTexture(ZKURefCountedPtr<RALTextureSourceInfo> const& source) : mSource(source) {}

    // Take the description (marked as encoded) and do nothing else: init reports false.
    bool init(IRALDevice& device, RALTextureInfo const& info) override;
    void initTexture(RALTextureInfo const& info);
    bool reInit(IRALDevice&, RALTextureInfo const&) override { return false; }
    bool convert(IRALDevice&, RALTextureInfo const&) override { return false; }
    unsigned char* lock(unsigned int&, unsigned int, eRALCubemapFace) override { return nullptr; }
    void unlock() override {}
    void onDeviceReset() override {}
    void onDeviceLost() override {}
    bool saveToBMP(ZKUnicodeString const&) override { return false; }
    bool calcColorComponentPositions(unsigned int, unsigned int, unsigned char*, eRALSurfaceFormat,
                                     unsigned int, unsigned char*&, unsigned char*&, unsigned char*&,
                                     unsigned char*&) override
    {
        return false;
    }
    bool calcColorComponentPositionsConst(unsigned int, unsigned int, unsigned char const*, eRALSurfaceFormat,
                                          unsigned int, unsigned char const*&, unsigned char const*&,
                                          unsigned char const*&, unsigned char const*&) const override
    {
        return false;
    }
    RALTextureInfo const& getTextureInfo() const override { return mInfo; }
    // Decodes into target, which is made by the device when null and (re)described as a plain
    // texture of this size and format when it differs; false when that fails or the codec does.
    bool decodeTexture(IRALDevice& device, IRALTexture*& target, IRALTexture*& scratch) const override;
    virtual IRALTextureCodec const* getTextureCodec() const = 0;

protected:
    // The description a decoded copy has: this one's, no longer marked as encoded.
    RALTextureInfo getDecodedInfo() const;
    static bool setupTexture(RALTextureInfo const& info, IRALDevice& device, IRALTexture*& texture);

private:
    RALTextureInfo mInfo;
    // Keeps the encoded bytes alive.
    ZKURefCountedPtr<RALTextureSourceInfo> mSource;
};
