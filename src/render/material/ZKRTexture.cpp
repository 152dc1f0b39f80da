/*
 * Owns a device texture and keeps it usable across loss and reset of the device. Subclasses vary
 * what is made by overriding createRALTexture, and adoptRALTexture swaps the new object in. A
 * cached description outlives the device texture, so an equal one can be made later. Filling goes
 * through lock, copyTexelsFromBitmap and unlock, in that order.
 */
#include "render/material/ZKRTexture.h"

#include "core/math/ZKUColor.h"
#include "core/message/IZKUMessageHandler.h"
#include "render/device/IRALDevice.h"
#include "render/device/IRALTexture.h"
#include "render/device/RALDeviceLostOrResetMessage.h"
#include "render/device/RALEffectTextureInfo.h"
#include "render/device/RALMsg.h"

ZKRTexture::ZKRTexture(ZKUResourceName const& name)
    : ZKRTexture(name, RALTextureInfo::sDefaultTextureInfo, nullptr)
{
}

ZKRTexture::ZKRTexture(ZKUResourceName const& name, RALTextureInfo const& info)
    : ZKRTexture(name, info, nullptr)
{
}

// Takes the device texture over; releaseRALTexture deletes it. The other constructors delegate
// here, so each texture subscribes once.
ZKRTexture::ZKRTexture(ZKUResourceName const& name, RALTextureInfo const& info, IRALTexture* texture)
    : IZKRTexture(name), ZKUListener(*IZKUMessageHandler::getMessageManager()), mpTexture(texture),
      mInfo(info)
{
    getMessageHandler().subscribeToMessage(RALMsg::DeviceLostOrReset, this);
}

ZKRTexture::~ZKRTexture()
{
    // Unsubscribes first, so that no device message is delivered to a texture being torn down.
    getMessageHandler().unsubscribeToMessage(RALMsg::DeviceLostOrReset, this);
    releaseRALTexture();
}

void ZKRTexture::bind(RALEffectTextureInfo const& slot) const
{
    slot.setTexture(mpTexture);
}

unsigned char* ZKRTexture::lock(unsigned int& pitch, unsigned int level, eRALCubemapFace face)
{
    return mpTexture != nullptr ? mpTexture->lock(pitch, level, face) : nullptr;
}

void ZKRTexture::unlock()
{
    if (mpTexture != nullptr)
    {
        mpTexture->unlock();
    }
}

RALTextureInfo const& ZKRTexture::getRalInfo() const
{
    if (mpTexture != nullptr)
    {
        // Refreshes the cache while a device texture exists; after its release the last
        // description read remains.
        mInfo = mpTexture->getTextureInfo();
    }
    return mInfo;
}

bool ZKRTexture::copyTexelsFromBitmap(unsigned char* texels, unsigned char const* bitmap,
                                      unsigned int pitch) const
{
    RALTextureInfo const& info = getRalInfo();
    if (mpTexture == nullptr || texels == nullptr || info.surfaceFormat != kRALSurfaceFormat_RGBA8)
    {
        return false;
    }
    for (unsigned int y = 0; y < info.height; ++y)
    {
        for (unsigned int x = 0; x < info.width; ++x)
        {
            // Set by the device texture, which knows where each component of a texel lies in its
            // own layout.
            unsigned char *red, *green, *blue, *alpha;
            if (!mpTexture->calcColorComponentPositions(x, y, texels, info.surfaceFormat, pitch, red, green,
                                                        blue, alpha))
            {
                return false;
            }
            // The bitmap has no row padding: in a texture 8 wide, x = 2 and y = 1 is texel 10, at
            // byte 30.
            unsigned char const* const source =
                bitmap + 3ul * (static_cast<unsigned long>(y) * info.width + x);
            *red = source[0], *green = source[1], *blue = source[2], *alpha = 255;
        }
    }
    return true;
}

void ZKRTexture::getColorValueForPixel(unsigned char const* texels, unsigned int pitch, unsigned int x,
                                       unsigned int y, ZKUColor& colour) const
{
    unsigned char const *red, *green, *blue, *alpha;
    if (mpTexture == nullptr || !mpTexture->calcColorComponentPositionsConst(
                                    x, y, texels, getRalInfo().surfaceFormat, pitch, red, green, blue, alpha))
    {
        // Leaves the caller's colour unchanged.
        return;
    }
    // Scales bytes to the range 0 to 1, so 255 becomes 1 and 128 about 0.502.
    colour = ZKUColor(*red / 255.0f, *green / 255.0f, *blue / 255.0f, *alpha / 255.0f);
}

void ZKRTexture::processMessage(ZKUMessage const& message)
{
    // The cast below is valid only for this message type.
    if (message.getTypeId() != RALMsg::DeviceLostOrReset)
    {
        return;
    }
    auto const& change = static_cast<RALDeviceLostOrResetMessage const&>(message);
    if (change.isReset())
    {
        onDeviceReset(change.getDevice());
    }
    else
    {
        onDeviceLost();
    }
}

bool ZKRTexture::createRALTexture(IRALDevice& device)
{
    return adoptRALTexture(device, device.createTexture());
}

bool ZKRTexture::adoptRALTexture(IRALDevice& device, IRALTexture* texture)
{
    // Taken by value and before the release, because getRalInfo reads the old device texture and
    // returns a reference to the cache.
    RALTextureInfo const info = getRalInfo();
    releaseRALTexture();
    mpTexture = texture;
    // False for a null texture or a failed init. In the second case the new object is still held,
    // and the next release frees it.
    return mpTexture != nullptr && mpTexture->init(device, info);
}

void ZKRTexture::releaseRALTexture()
{
    delete mpTexture;
    // Cleared so that a second release, as when both a render target and its base are destroyed,
    // deletes null and does nothing.
    mpTexture = nullptr;
}

void ZKRTexture::onDeviceLost()
{
    if (mpTexture == nullptr)
    {
        return;
    }
    mpTexture->onDeviceLost();
    // A managed texture keeps its device object through the loss; any other gives it up here and
    // gets a new one in onDeviceReset.
    if (!isManaged())
    {
        releaseRALTexture();
    }
}

void ZKRTexture::onDeviceReset(IRALDevice& device)
{
    if (mpTexture != nullptr)
    {
        mpTexture->onDeviceReset();
    }
    if (!isManaged())
    {
        // If the old object is still held, adoptRALTexture frees it before the new one takes its
        // place.
        createRALTexture(device);
    }
}
