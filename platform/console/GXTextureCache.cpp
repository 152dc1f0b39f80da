/*
 * Keeps decoded colours for texture images, keyed by image address, beside a copy of the bytes
 * they came from. Invalidating only clears a flag; the next lookup compares the bytes and decodes
 * again only if they or the texture's shape changed. Copies into texture memory can instead
 * refresh an existing entry in place: beginCopy must first return the entry, and decodeCopy then
 * fills in its rows. Recorded drawing may still read the decoded texels, so the draw queue is
 * finished before prepare lets them move or refresh changes them.
 */
#include "console/GXTextureCache.h"

#include "console/GXContext.h"
#include "console/GXDrawQueue.h"
#include "console/GXTexels.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace
{
// Levels a texture object asks for: level 0 alone, or every level up to its largest level of
// detail, never smaller than 1 x 1.
u32 wantedLevels(GXTexObj const& texture)
{
    if (texture.mipmap == 0)
    {
        return 1;
    }
    // Counts the levels down to 1 x 1, 7 for a largest side of 64. A maxLod of 2.5 asks for
    // ceil(2.5) + 1 = 4 levels, and one that is negative or not finite for level 0 alone.
    u32 const full = static_cast<u32>(std::bit_width(std::max<u32>(texture.width, texture.height)));
    f32 const maxLod = std::isfinite(texture.maxLod) ? std::max(0.0f, texture.maxLod) : 0.0f;
    return std::min({full, GXDecodedTexture::kMaxLevels, static_cast<u32>(std::ceil(maxLod)) + 1});
}
} // namespace

void GXTextureCache::prepare(GXTexObj const& texture)
{
    // Returns quietly here; get reports the error if the texture is really used.
    if (texture.image == nullptr || gxTexelBytes(texture.format, texture.width, texture.height) == 0)
    {
        return;
    }
    GXDecodedTexture levels{};
    u64 bytes = 0;
    std::size_t const texels = layOutLevels(texture, gxWritableBytes(texture.image), levels, bytes);
    Entry& entry = mEntries[texture.image];
    if (entry.decoded.texels.capacity() < texels)
    {
        gxDrawQueue().finish(); // the texels may move: nothing may be drawing from them
    }
    // Only capacity is set aside and nothing is decoded, so a later refresh of this size can
    // resize without moving the texels.
    entry.decoded.texels.reserve(texels);
    entry.source.reserve(bytes);
}

GXDecodedTexture const* GXTextureCache::get(GXTexObj const& texture)
{
    u64 const bytes = gxTexelBytes(texture.format, texture.width, texture.height);
    if (texture.image == nullptr || bytes == 0 || texture.width == 0 || texture.height == 0)
    {
        gxError("texture map without texture memory or with an unknown format");
        return nullptr;
    }
    u64 const available = gxWritableBytes(texture.image);
    if (available < bytes)
    {
        gxError("texture runs past the end of its memory");
        return nullptr;
    }
    Entry& entry = mEntries[texture.image];
    GXDecodedTexture const& decoded = entry.decoded;
    // Entries are found by address alone, so two texture objects that share an image but differ in
    // format, size or levels replace each other's decoding.
    if (!entry.valid || entry.format != texture.format || decoded.width != texture.width ||
        decoded.height != texture.height || entry.wantedLevels != wantedLevels(texture))
    {
        refresh(texture, available, entry);
    }
    return &decoded;
}

std::size_t GXTextureCache::layOutLevels(GXTexObj const& texture, u64 available, GXDecodedTexture& decoded,
                                         u64& bytes)
{
    decoded.width = texture.width;
    decoded.height = texture.height;
    decoded.levels = 0;
    bytes = 0;
    std::size_t texels = 0;
    u32 w = texture.width;
    u32 h = texture.height;
    u32 const wanted = wantedLevels(texture);
    for (u32 level = 0; level < wanted; ++level)
    {
        u64 const levelBytes = gxTexelBytes(texture.format, w, h);
        // Stops at the first level that does not fit. An 8 x 8 I8 texture takes 64 bytes, then 32
        // for each smaller level, so 100 available bytes hold two levels.
        if (bytes + levelBytes > available)
        {
            break;
        }
        decoded.levelWidth[level] = w;
        decoded.levelHeight[level] = h;
        decoded.levelOffset[level] = texels;
        // Decoded levels are packed without tile padding, so texel offsets and source byte counts
        // advance differently.
        texels += static_cast<std::size_t>(w) * h;
        bytes += levelBytes;
        ++decoded.levels;
        w = std::max<u32>(1, w / 2);
        h = std::max<u32>(1, h / 2);
    }
    return texels;
}

void GXTextureCache::refresh(GXTexObj const& texture, u64 available, Entry& entry)
{
    GXDecodedTexture& decoded = entry.decoded;
    u32 const wanted = wantedLevels(texture);
    GXDecodedTexture layout{};
    u64 bytes = 0;
    std::size_t const texels = layOutLevels(texture, available, layout, bytes);
    u8 const* source = static_cast<u8 const*>(texture.image);
    entry.valid = true;
    bool const sameShape = entry.format == texture.format && decoded.width == texture.width &&
                           decoded.height == texture.height && entry.wantedLevels == wanted &&
                           decoded.levels == layout.levels;
    // Unchanged bytes keep the old texels without waiting for the draw queue. The size is tested
    // first so that the comparison stays within the saved copy.
    if (sameShape && entry.bytes == bytes && entry.source.size() == bytes &&
        std::memcmp(entry.source.data(), source, bytes) == 0)
    {
        return;
    }
    // Drawing recorded before may still read these texels: they change once it is done.
    gxDrawQueue().finish();
    entry.wantedLevels = wanted;
    entry.format = texture.format;
    entry.bytes = bytes;
    // Hands the old buffer to the new layout before the move, so its capacity is reused rather
    // than freed.
    layout.texels.swap(decoded.texels);
    decoded = std::move(layout);
    decoded.texels.resize(texels);
    entry.source.assign(source, source + bytes);
    ++mDecodes;
    for (u32 level = 0; level < decoded.levels; ++level)
    {
        gxDecodeTexels(texture.format, source, decoded.levelWidth[level], decoded.levelHeight[level],
                       decoded.texels.data() + decoded.levelOffset[level]);
        source += gxTexelBytes(texture.format, decoded.levelWidth[level], decoded.levelHeight[level]);
    }
}

GXTextureCache::Entry* GXTextureCache::beginCopy(void const* image, GXTexFmt format, u32 width, u32 height)
{
    // Clears the flag of each entry the copy overlaps, this image's own included; it is set again
    // below only if the copy can be decoded in place.
    invalidateRange(image, gxTexelBytes(format, width, height));
    auto const found = mEntries.find(image);
    if (found == mEntries.end())
    {
        return nullptr; // decoded from memory when first drawn
    }
    Entry& entry = found->second;
    GXDecodedTexture const& decoded = entry.decoded;
    // The copy's format may differ from the texture's (depth copied, read as intensity and alpha)
    // while their tiles are alike: the bytes are then the texture's to decode.
    GXTexelLayout copied{};
    GXTexelLayout read{};
    bool const alike = gxTexelLayout(format, copied) && gxTexelLayout(entry.format, read) &&
                       copied.tileWidth == read.tileWidth && copied.tileHeight == read.tileHeight &&
                       copied.tileBytes == read.tileBytes;
    // The copy must span the full width of level 0 and cover either all its rows or whole rows of
    // tiles: with tiles 4 high, 8 of 16 rows qualify but 6 do not.
    bool const rowsOfLevel0 = alike && decoded.levels > 0 && decoded.levelWidth[0] == width &&
                              height <= decoded.levelHeight[0] &&
                              (height == decoded.levelHeight[0] || height % copied.tileHeight == 0);
    if (!rowsOfLevel0 || entry.source.size() != entry.bytes)
    {
        return nullptr;
    }
    // The entry counts as valid before its rows are decoded, so the caller must pass all copied
    // rows to decodeCopy before the texels are read.
    entry.valid = true;
    ++mDecodes;
    return &entry;
}

void GXTextureCache::decodeCopy(Entry& entry, void const* image, u32 first, u32 rows)
{
    // Whole rows of tiles lie together, row after row, at the start of level 0.
    u32 const width = entry.decoded.levelWidth[0];
    // first must be a multiple of the tile height, since partial tiles are rounded up. For RGB565
    // at width 8, row 4 starts at byte 64 and at texel 32.
    u64 const offset = gxTexelBytes(entry.format, width, first);
    u8* const source = entry.source.data() + offset;
    // The saved bytes are updated with the texels, so a later refresh finds them equal and does
    // not decode again.
    std::memcpy(source, static_cast<u8 const*>(image) + offset, gxTexelBytes(entry.format, width, rows));
    gxDecodeTexels(entry.format, source, width, rows,
                   entry.decoded.texels.data() + static_cast<std::size_t>(first) * width);
}

void GXTextureCache::invalidateAll()
{
    for (auto& [image, entry] : mEntries)
    {
        // Texels and saved bytes stay, which lets refresh reuse them if the memory turns out
        // unchanged.
        entry.valid = false;
    }
}

void GXTextureCache::invalidateRange(void const* begin, u64 size)
{
    u8 const* const first = static_cast<u8 const*>(begin);
    for (auto& [image, entry] : mEntries)
    {
        u8 const* const start = static_cast<u8 const*>(image);
        // Both ranges exclude their end, so an image that merely starts where the written range
        // stops keeps its flag. The entry's range covers all its decoded levels, not just level 0.
        if (start < first + size && first < start + entry.bytes)
        {
            entry.valid = false;
        }
    }
}
