/*
 * Holds the description of an encoded texture and decodes it into a device texture through the
 * codec a subclass supplies. Decoding first readies the target with the decoded description, then
 * locks it, lets the codec write through a copier and unlocks it.
 */
#include "render/device/IRALEncodedTexture.h"

#include "render/device/IRALDevice.h"
#include "render/device/IRALTextureCodec.h"
#include "render/device/RALTextureCopier.h"

namespace
{
// The description's second flag keeps an encoded texture through a device loss; the fourth marks a
// texture decoded from one.
RALTextureInfo markedEncoded(RALTextureInfo info)
{
    info.flags[1] = 1;
    info.flags[3] = 0;
    return info;
}
} // namespace

bool IRALEncodedTexture::init(IRALDevice&, RALTextureInfo const& info)
{
    mInfo = markedEncoded(info);
    return false;
}

void IRALEncodedTexture::initTexture(RALTextureInfo const& info)
{
    mInfo = markedEncoded(info);
}

// Swaps both marks on a copy: flags 1 and 3 go from 1 and 0 to 0 and 1, while mInfo stays encoded.
RALTextureInfo IRALEncodedTexture::getDecodedInfo() const
{
    RALTextureInfo info = mInfo;
    info.flags[1] = 0;
    info.flags[3] = 1;
    return info;
}

bool IRALEncodedTexture::setupTexture(RALTextureInfo const& info, IRALDevice& device, IRALTexture*& texture)
{
    if (texture == nullptr)
    {
        texture = device.createTexture();
        if (texture == nullptr)
        {
            return false;
        }
    }
    // A texture that already matches is reused without another init. One created above stays in
    // the caller's pointer even if init fails.
    return texture->getTextureInfo() == info || texture->init(device, info);
}

bool IRALEncodedTexture::decodeTexture(IRALDevice& device, IRALTexture*& target, IRALTexture*&) const
{
    IRALTextureCodec const* const codec = getTextureCodec();
    // The codec is checked first, so without one no target is created or changed.
    if (codec == nullptr || !setupTexture(getDecodedInfo(), device, target))
    {
        return false;
    }
    unsigned int pitch = 0;
    unsigned char* const texels = target->lock(pitch, 0, kRALCubemapFace_None);
    RALTextureCopier copier(target->getTextureInfo(), texels, pitch);
    // A failed lock gives null texels; the codec is then not called and the result is false.
    bool const decoded = texels != nullptr && codec->decodeTexture(copier);
    if (texels != nullptr)
    {
        target->unlock();
    }
    return decoded;
}
