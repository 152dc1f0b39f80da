#include "console/GXTextureCache.h"

#include "console/GXContext.h"
#include "console/GXTexels.h"

GXDecodedTexture const* GXTextureCache::get(GXTexObj const& texture)
{
    u64 const bytes = gxTexelBytes(texture.format, texture.width, texture.height);
    if (texture.image == nullptr || bytes == 0 || texture.width == 0 || texture.height == 0)
    {
        gxError("texture map without texture memory or with an unknown format");
        return nullptr;
    }
    if (gxWritableBytes(texture.image) < bytes)
    {
        gxError("texture runs past the end of its memory");
        return nullptr;
    }
    Entry& entry = mEntries[texture.image];
    GXDecodedTexture& decoded = entry.decoded;
    if (!entry.valid || entry.format != texture.format || decoded.width != texture.width ||
        decoded.height != texture.height)
    {
        entry.format = texture.format;
        entry.bytes = bytes;
        decoded.width = texture.width;
        decoded.height = texture.height;
        decoded.colors.resize(static_cast<std::size_t>(texture.width) * texture.height);
        gxDecodeTexels(texture.format, static_cast<u8 const*>(texture.image), texture.width, texture.height,
                       decoded.colors.data());
        entry.valid = true;
    }
    return &decoded;
}

void GXTextureCache::invalidateAll()
{
    for (auto& [image, entry] : mEntries)
    {
        entry.valid = false;
    }
}

void GXTextureCache::invalidateRange(void const* begin, u64 size)
{
    u8 const* const first = static_cast<u8 const*>(begin);
    for (auto& [image, entry] : mEntries)
    {
        u8 const* const start = static_cast<u8 const*>(image);
        if (start < first + size && first < start + entry.bytes)
        {
            entry.valid = false;
        }
    }
}
