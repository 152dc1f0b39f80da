/*
 * Measures and locates the levels of an image inside its one byte buffer. LevelBytes serves both
 * Create, which allocates level 0 with it, and GetMipMapLevelData, which adds up the sizes of the
 * levels before the one asked for, so both agree on the layout.
 */
#include "flashkit/GImage.h"

#include <algorithm>
#include <utility>

int GImage::BytesPerPixel(ImageFormat format)
{
    switch (format)
    {
    case Image_RGBA_8888:
        return 4;
    case Image_RGB_888:
        return 3;
    case Image_A_8:
        return 1;
    default:
        return 0;
    }
}

// The caller owns the new image's single reference. Negative sizes become 0, and a format of
// unknown texel size gets an empty buffer.
GImage* GImage::Create(ImageFormat format, int width, int height)
{
    auto* const image = new GImage;
    image->Format = format;
    image->Width = std::max(width, 0);
    image->Height = std::max(height, 0);
    // LevelBytes reads Format, so the format has to be set before this.
    image->Data.assign(image->LevelBytes(image->Width, image->Height, 0), 0);
    return image;
}

std::size_t GImage::LevelBytes(int width, int height, int pitch) const
{
    if (IsDXT(Format))
    {
        std::size_t const blockBytes = Format == Image_DXT1 ? 8 : 16;
        // Partial blocks count as whole ones: a 5 x 5 DXT1 level takes 2 x 2 blocks of 8 bytes, 32
        // in all.
        return static_cast<std::size_t>((width + 3) / 4) * static_cast<std::size_t>((height + 3) / 4) * blockBytes;
    }
    int const rowBytes = pitch > 0 ? pitch : width * BytesPerPixel(Format);
    return static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height);
}

std::uint8_t const* GImage::GetMipMapLevelData(unsigned level, int* width, int* height, int* pitch) const
{
    int w = Width;
    int h = Height;
    int p = Pitch;
    std::size_t offset = 0;
    for (unsigned i = 0; i < level; ++i)
    {
        offset += LevelBytes(w, h, p);
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        // Pitch describes level 0 alone; the smaller levels are packed.
        p = 0;
    }
    // A MipMapCount of 0 still allows level 0. On failure the caller's outputs stay unwritten.
    if (level >= std::max(MipMapCount, 1u) || offset + LevelBytes(w, h, p) > Data.size())
    {
        return nullptr;
    }
    if (width != nullptr)
    {
        *width = w;
    }
    if (height != nullptr)
    {
        *height = h;
    }
    if (pitch != nullptr)
    {
        *pitch = p > 0 ? p : IsDXT(Format) ? ((w + 3) / 4) * (Format == Image_DXT1 ? 8 : 16) : w * BytesPerPixel(Format);
    }
    return Data.data() + offset;
}

std::uint8_t* GImage::GetMipMapLevelData(unsigned level, int* width, int* height, int* pitch)
{
    // Without as_const this would call itself instead of the const overload.
    return const_cast<std::uint8_t*>(std::as_const(*this).GetMipMapLevelData(level, width, height, pitch));
}
