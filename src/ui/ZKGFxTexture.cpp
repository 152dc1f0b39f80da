/*
 * Turns kit images, named resources or bare descriptions into engine textures and keeps the kit's
 * handlers told of changes. An image passes through format mapping, resampling to powers of two,
 * makeTexture and then uploadLevels, which locks, tiles and unlocks one level at a time. All paths
 * share mTexture: each init drops the old one first, and a null one means there is no valid data.
 * The texture stays on the renderer's list from construction until its destructor or
 * RemoveFromRenderer takes it off, whichever comes first.
 */
#include "ui/ZKGFxTexture.h"

#include "core/file/ZKUResourceName.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKUnicodeString.h"
#include "flashkit/GImage.h"
#include "render/device/RALDeviceLostOrResetMessage.h"
#include "render/device/RALMsg.h"
#include "render/device/RALTextureInfo.h"
#include "render/device/eRALCubemapFace.h"
#include "render/material/ZKRTexture.h"
#include "resource/IZKUResourceManager.h"
#include "ui/ZKGFxRenderer.h"
#include "ui/ZKGFxTextureUtils.h"

#include "console/OS.h"

#include <algorithm>
#include <bit>
#include <span>
#include <vector>

namespace
{
// Levels of a full chain from side down to 1.
unsigned zkGFxTextureChainLength(unsigned side)
{
    // The bit width is the number of levels: 256 gives 9 (256, 128, ... 1) and 5 gives 3 (5, 2,
    // 1). A side of 0 is read as 1, so the result is at least 1.
    return static_cast<unsigned>(std::bit_width(std::max(side, 1u)));
}
} // namespace

// Delegates with a null engine texture and a 0 x 0 size, so that joining the renderer and
// subscribing happen in one constructor only.
ZKGFxTexture::ZKGFxTexture(ZKGFxRenderer& renderer, IRALDevice& device, IZKUResourceManager const& resources)
    : ZKGFxTexture(ZKURefCountedPtr<IZKRTexture>(), renderer, device, resources, 0, 0)
{
}

// The device and resource manager are kept as references and used by later init calls, so both
// must outlive the texture.
ZKGFxTexture::ZKGFxTexture(ZKURefCountedPtr<IZKRTexture> texture, ZKGFxRenderer& renderer, IRALDevice& device,
                           IZKUResourceManager const& resources, int width, int height)
    : ZKUListener(*IZKUMessageHandler::getMessageManager()), mpRenderer(&renderer), mDevice(device),
      mResources(resources), mReportedWidth(width), mReportedHeight(height), mTexture(std::move(texture))
{
    // Both registrations hand out this object's address, so the destructor has to undo each of
    // them.
    renderer.addTexture(this);
    getMessageHandler().subscribeToMessage(RALMsg::DeviceLostOrReset, this);
}

ZKGFxTexture::~ZKGFxTexture()
{
    getMessageHandler().unsubscribeToMessage(RALMsg::DeviceLostOrReset, this);
    // Null once RemoveFromRenderer has run; the texture has then already left the list and must
    // not be removed again.
    if (mpRenderer != nullptr)
    {
        mpRenderer->removeTexture(this);
    }
}

GRenderer* ZKGFxTexture::GetRenderer() const
{
    return mpRenderer;
}

ZKURefCountedPtr<IZKRTexture> ZKGFxTexture::makeTexture(unsigned width, unsigned height, unsigned levels,
                                                        eRALSurfaceFormat format, bool managed) const
{
    RALTextureInfo info;
    info.width = width;
    info.height = height;
    info.mipCount = levels;
    info.surfaceFormat = format;
    // Exactly one of the two flags is set. onDeviceReset reads flags[1] later: a texture with it
    // clear is reported as having lost its contents.
    info.flags[0] = managed ? 0 : 1;
    info.flags[1] = managed ? 1 : 0;
    ZKURefCountedPtr<ZKRTexture> const texture(new ZKRTexture(ZKUResourceName(kZKGFxToken), info));
    return texture->createRALTexture(mDevice) ? texture : ZKURefCountedPtr<ZKRTexture>();
}

// Always returns false, so that InitTexture can report, drop the engine texture and leave in one
// statement. It also discards a texture that was made but only partly filled.
bool ZKGFxTexture::failImage(GImage const& image, char const* why)
{
    OSReport("A movie image of %d x %d in kit format %d %s; it is not drawn.\n", image.Width, image.Height,
             static_cast<int>(image.Format), why);
    mTexture = ZKURefCountedPtr<IZKRTexture>();
    return false;
}

bool ZKGFxTexture::InitTexture(GImage* image, int width, int height)
{
    // Dropped before any check, so that every early return below leaves IsDataValid false instead
    // of showing the previous image.
    mTexture = ZKURefCountedPtr<IZKRTexture>();
    mReportedWidth = 0;
    mReportedHeight = 0;
    // No image is a valid request: the texture becomes empty with a size of 0 x 0, the handlers
    // are told and the call succeeds.
    if (image == nullptr || image->Data.empty())
    {
        NotifyChange(Change_DataChanged);
        return true;
    }
    int bytesPerPixel = 0;
    eRALSurfaceFormat format = ZKGFxTextureUtils::convertGFxFormatToRALSurfaceFormat(image->Format, &bytesPerPixel);
    bool const dxt = GImage::IsDXT(image->Format);
    // Level 0 must be readable before anything is allocated, because the resampling below uses its
    // pointer without another check.
    if (format == kRALSurfaceFormat_None || image->Width <= 0 || image->Height <= 0 ||
        image->GetMipMapLevelData(0, nullptr, nullptr, nullptr) == nullptr)
    {
        return failImage(*image, "is not a format the renderer takes, or its data is short");
    }
    // The kit sees the requested size, or the image's own where 0 is passed, never the padded one:
    // a 100 x 60 image reports 100 x 60 while its engine texture is 128 x 64.
    mReportedWidth = width != 0 ? width : image->Width;
    mReportedHeight = height != 0 ? height : image->Height;
    auto const w2 = std::bit_ceil(static_cast<unsigned>(image->Width));
    auto const h2 = std::bit_ceil(static_cast<unsigned>(image->Height));
    bool const ownMips = image->MipMapCount >= 2;
    // Block-compressed images and images with their own levels keep their count; the rest start
    // from the full chain of the longer side, so 128 x 64 gives 8. The count is cut down further
    // below.
    unsigned levels = dxt || ownMips ? std::max(image->MipMapCount, 1u)
                                     : std::max(zkGFxTextureChainLength(w2), zkGFxTextureChainLength(h2));
    GPtr<GImage> resampled;
    // 24-bit images come through here even when their sides are powers of two, since they must be
    // widened to four bytes before tiling. Compressed blocks cannot be resampled per pixel and are
    // left as they are.
    if (!dxt && (w2 != static_cast<unsigned>(image->Width) || h2 != static_cast<unsigned>(image->Height) ||
                 image->Format == GImage::Image_RGB_888))
    {
        GImage::ImageFormat const to = image->Format == GImage::Image_RGB_888 ? GImage::Image_RGBA_8888 : image->Format;
        resampled = GPtr<GImage>::Adopt(GImage::Create(to, static_cast<int>(w2), static_cast<int>(h2)));
        int pitch = 0;
        unsigned char const* const from = image->GetMipMapLevelData(0, nullptr, nullptr, &pitch);
        if (image->Format == GImage::Image_RGB_888)
        {
            // Prefilled with 0xFF so that the fourth byte, which the copy of three colour bytes
            // never touches, makes every pixel opaque.
            std::vector<std::uint8_t> rgba(static_cast<std::size_t>(image->Width) * image->Height * 4, 0xFF);
            for (int y = 0; y < image->Height; ++y)
            {
                for (int x = 0; x < image->Width; ++x)
                {
                    std::copy_n(from + y * pitch + x * 3, 3, rgba.data() + (y * image->Width + x) * 4);
                }
            }
            ZKGFxTextureUtils::SoftwareResample(resampled->Data.data(), static_cast<int>(w2), static_cast<int>(h2),
                                                static_cast<int>(w2) * 4, rgba.data(), image->Width, image->Height,
                                                image->Width * 4, 4);
        }
        else
        {
            ZKGFxTextureUtils::SoftwareResample(resampled->Data.data(), static_cast<int>(w2), static_cast<int>(h2),
                                                static_cast<int>(w2) * bytesPerPixel, from, image->Width,
                                                image->Height, pitch, bytesPerPixel);
        }
        // From here on the size per pixel is that of the resampled image: 3 has become 4, and
        // LoadTextureTile refuses 3.
        bytesPerPixel = GImage::BytesPerPixel(to);
        if (ownMips)
        {
            // Only level 0 was resampled, so the image's smaller levels no longer fit the new size
            // and are not used.
            levels = 1;
        }
    }
    // A chain gives up its last level: an 8-bit 128 x 64 image goes from 8 levels to 7, ending at
    // 2 x 1. Four-byte images without levels of their own get a single level, so halving is only
    // ever needed for one-byte pixels.
    if (ownMips || bytesPerPixel == 1)
    {
        levels = std::max(1u, levels - 1);
    }
    else
    {
        levels = 1;
    }
    ZKURefCountedPtr<IZKRTexture> texture = makeTexture(w2, h2, levels, format, true);
    // Only 8-bit alpha has a second choice: when no A8 texture can be made, the same size and
    // level count are tried as IA8.
    if (!texture && format == kRALSurfaceFormat_A8)
    {
        texture = makeTexture(w2, h2, levels, format = kRALSurfaceFormat_IA8, true);
    }
    if (!texture)
    {
        return failImage(*image, "has no device texture");
    }
    // Must be set before uploadLevels, which locks through mTexture; failImage clears it again if
    // the upload fails.
    mTexture = texture;
    if (!uploadLevels(*image, resampled.GetPtr(), bytesPerPixel, levels))
    {
        return failImage(*image, "cannot be written into its texture");
    }
    NotifyChange(Change_DataChanged);
    return true;
}

// Pixels come from the resampled image when there is one, but whether levels are read or halved is
// decided by the original image, the one that knows if it brought its own.
bool ZKGFxTexture::uploadLevels(GImage const& image, GImage const* resampled, int bytesPerPixel, unsigned levels)
{
    GImage const& source = resampled != nullptr ? *resampled : image;
    bool const dxt = GImage::IsDXT(image.Format);
    // Levels the image brings are tiled as they are; the others are halved from level 0.
    std::vector<std::uint8_t> halved;
    int width = 0;
    int height = 0;
    int pitch = 0;
    unsigned char const* texels = source.GetMipMapLevelData(0, &width, &height, &pitch);
    // MakeNextMiplevel overwrites its input and expects rows without padding, so level 0 is first
    // copied row by row into a packed buffer. That also leaves the kit's image untouched.
    if (texels != nullptr && !dxt && image.MipMapCount < 2 && levels > 1)
    {
        std::size_t const row = static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel);
        halved.resize(row * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
        {
            std::copy_n(texels + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch), row,
                        halved.data() + static_cast<std::size_t>(y) * row);
        }
        texels = halved.data();
        pitch = static_cast<int>(row);
    }
    for (unsigned level = 0; level < levels; ++level)
    {
        if (dxt || image.MipMapCount >= 2)
        {
            texels = source.GetMipMapLevelData(level, &width, &height, &pitch);
        }
        else if (level > 0)
        {
            // Overwriting the buffer is fine here because the previous level has already been
            // tiled into the texture. The call updates width and height, from which the new pitch
            // follows; texels still points at the start of the buffer.
            ZKGFxTextureUtils::MakeNextMiplevel(&width, &height, halved.data(), bytesPerPixel);
            pitch = width * bytesPerPixel;
        }
        unsigned int lockPitch = 0;
        // A level without data is not locked at all, so the early return has nothing to unlock.
        unsigned char* const to = texels != nullptr ? mTexture->lock(lockPitch, level, kRALCubemapFace_None) : nullptr;
        if (to == nullptr)
        {
            return false;
        }
        bool tiled = true;
        if (dxt)
        {
            ZKGFxTextureUtils::LoadTextureDxt(to, texels, width, height);
        }
        else
        {
            tiled = ZKGFxTextureUtils::LoadTextureTile(to, texels, width, height, bytesPerPixel, pitch);
        }
        // Unlocked before the result is looked at, so that a refused pixel size does not leave the
        // level locked.
        mTexture->unlock();
        if (!tiled)
        {
            return false;
        }
    }
    return true;
}

bool ZKGFxTexture::InitTextureFromFile(char const* name, int width, int height)
{
    mTexture = ZKURefCountedPtr<IZKRTexture>();
    if (name == nullptr)
    {
        NotifyChange(Change_DataChanged);
        return true;
    }
    ZKUnicodeString path;
    path.appendBytes(name);
    path.replaceAll(u'\\', u'/');
    // The engine texture comes from the resource manager as it is: no padding, resampling or
    // tiling takes place on this path.
    mTexture = mResources.loadTyped<IZKRTexture>(ZKUResourceName(path), true, IZKRTexture::getStaticResourceType());
    if (!mTexture)
    {
        return false;
    }
    mReportedWidth = width != 0 ? width : static_cast<int>(mTexture->getRalInfo().width);
    mReportedHeight = height != 0 ? height : static_cast<int>(mTexture->getRalInfo().height);
    NotifyChange(Change_DataChanged);
    return true;
}

bool ZKGFxTexture::InitTexture(int width, int height, GImage::ImageFormat format, int mipCount, int reportedWidth,
                               int reportedHeight)
{
    mTexture = ZKURefCountedPtr<IZKRTexture>();
    mReportedWidth = reportedWidth != 0 ? reportedWidth : width;
    mReportedHeight = reportedHeight != 0 ? reportedHeight : height;
    eRALSurfaceFormat const surface = ZKGFxTextureUtils::convertGFxFormatToRALSurfaceFormat(format, nullptr);
    if (surface == kRALSurfaceFormat_None || mReportedWidth <= 0 || mReportedHeight <= 0)
    {
        return false;
    }
    // Passing false for managed clears flags[1], so a device reset raises Change_DataLost and the
    // handlers can fill the texture again. A mip count below 1 is taken as 1.
    mTexture = makeTexture(static_cast<unsigned>(mReportedWidth), static_cast<unsigned>(mReportedHeight),
                           static_cast<unsigned>(std::max(mipCount, 1)), surface, false);
    return static_cast<bool>(mTexture);
}

bool ZKGFxTexture::Update(int level, int count, UpdateRect const* rects, GImage const* image)
{
    // Without an engine texture, Recreate gets one chance to bring it back before the update is
    // refused.
    if ((!mTexture && !Recreate()) || image == nullptr || rects == nullptr || level < 0)
    {
        return false;
    }
    unsigned int lockPitch = 0;
    unsigned char* const texels = mTexture->lock(lockPitch, static_cast<unsigned>(level), kRALCubemapFace_None);
    if (texels == nullptr)
    {
        return false;
    }
    RALTextureInfo const& info = mTexture->getRalInfo();
    // Each level halves the sides but never goes below 1: level 3 of a 16 x 4 texture is 2 x 1.
    int const levelWidth = std::max(1, static_cast<int>(info.width) >> level);
    int const levelHeight = std::max(1, static_cast<int>(info.height) >> level);
    int const pitch = image->Pitch > 0 ? image->Pitch : image->Width;
    // A negative count is read as 0; nothing is copied then, but the call still succeeds and
    // notifies.
    for (UpdateRect const& rect : std::span(rects, static_cast<std::size_t>(std::max(count, 0))))
    {
        for (int sy = std::max(rect.Top, 0); sy < std::min(rect.Bottom, image->Height); ++sy)
        {
            for (int sx = std::max(rect.Left, 0); sx < std::min(rect.Right, image->Width); ++sx)
            {
                // The target is worked out from the unclipped rectangle, so clipping the source
                // does not shift the picture: with Left -2 and DestX 5, the first copied column 0
                // lands at 7.
                int const x = rect.DestX + sx - rect.Left;
                int const y = rect.DestY + sy - rect.Top;
                if (x < 0 || y < 0 || x >= levelWidth || y >= levelHeight)
                {
                    continue;
                }
                // A tile is 8 x 4 texels in 32 bytes, and a row of tiles spans four texel rows of
                // lockPitch bytes. With lockPitch 16, texel (10, 5) lies at 64 + 32 + 8 + 2 = 106,
                // the same place LoadTextureTile gives it for a width of 16.
                texels[(y / 4) * 4 * static_cast<int>(lockPitch) + (x / 8) * 32 + (y % 4) * 8 + x % 8] =
                    image->Data[static_cast<std::size_t>(sy) * pitch + sx];
            }
        }
    }
    mTexture->unlock();
    NotifyChange(Change_DataChanged);
    return true;
}

void ZKGFxTexture::processMessage(ZKUMessage const& message)
{
    // The type must be checked before the cast. Only the reset half of the message matters; the
    // loss itself is ignored.
    if (message.getTypeId() == RALMsg::DeviceLostOrReset &&
        static_cast<RALDeviceLostOrResetMessage const&>(message).isReset())
    {
        onDeviceReset();
    }
}

void ZKGFxTexture::onDeviceReset()
{
    // Managed textures and textures without an engine texture stay silent.
    if (mTexture && mTexture->getRalInfo().flags[1] == 0)
    {
        NotifyChange(Change_DataLost);
    }
}

void ZKGFxTexture::RemoveFromRenderer()
{
    // A handler may let the kit's last reference go while it hears the renderer is released.
    GPtr<ZKGFxTexture> const keep(this);
    // The handlers hear of the release with the data already gone but GetRenderer still answering.
    // Clearing mpRenderer comes last and keeps the destructor from removing the texture a second
    // time.
    mTexture = ZKURefCountedPtr<IZKRTexture>();
    NotifyChange(Change_RendererReleased);
    if (mpRenderer != nullptr)
    {
        mpRenderer->removeTexture(this);
        mpRenderer = nullptr;
    }
}
