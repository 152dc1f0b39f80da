#pragma once
// Decoded textures, one per texture memory, format and size: texels are decoded once, when first
// drawn, and again only when, after the texture cache is invalidated or a copy writes their memory,
// the memory no longer holds the bytes they were decoded from (a kept copy says so exactly). The
// storage is taken when a texture object is initialised, so that drawing takes no host memory; the
// storage of an invalidated texture is kept and reused. A mipmapped texture's levels follow each
// other in its memory, each half the size of the one before; the levels decoded are those up to
// its largest level of detail that lie inside its memory when that memory is known.
#include "console/GX.h"
#include "console/GXHostAllocator.h"

#include <unordered_map>
#include <vector>

struct GXDecodedTexture
{
    static constexpr u32 kMaxLevels = 11; // 1024 texels down to 1
    u32 width;                            // level 0
    u32 height;
    u32 levels;
    u32 levelWidth[kMaxLevels];
    u32 levelHeight[kMaxLevels];
    std::size_t levelOffset[kMaxLevels]; // first texel of each level
    // Row-major, level after level; colour words of R, G, B, A bytes: every format holds at most
    // 8 bits a channel.
    GXHostVector<u32> texels;
};

class GXTextureCache
{
public:
    // Makes the texture's entry and room for its decoded levels, decoding nothing yet.
    void prepare(GXTexObj const& texture);
    // The decoded texture, or null (after a counted error) when its level 0 has no memory.
    GXDecodedTexture const* get(GXTexObj const& texture);
    void invalidateAll();
    // Forgets textures whose memory overlaps the range.
    void invalidateRange(void const* begin, u64 size);
    // Textures decoded so far: decoding is what the cache saves, and tests count it.
    u64 decodeCount() const { return mDecodes; }

    struct Entry
    {
        GXTexFmt format = GX_TF_I8;
        bool valid = false;
        u32 wantedLevels = 0;
        u64 bytes = 0;
        GXHostVector<u8> source; // the bytes the texels were decoded from
        GXDecodedTexture decoded{};
    };
    // A copy of width x height texels of the format into image is about to be made. Textures whose
    // memory overlaps it are forgotten, but for one already decoded from image whose level 0 the
    // copy's rows begin (tiles alike, the same width, whole rows of tiles): that one stays valid and
    // is returned, for the copy to decode those rows again once it has written them (decodeCopy),
    // on whichever threads make it, allocating nothing; it counts as one decode. Drawing sent after
    // the copy reads the texels decoded then; the rest of the texture keeps what its memory held when
    // it was decoded. decodeCopy decodes rows first.. of level 0, first a multiple of the tile height:
    // calls for other rows may run at the same time.
    Entry* beginCopy(void const* image, GXTexFmt format, u32 width, u32 height);
    void decodeCopy(Entry& entry, void const* image, u32 first, u32 rows);

private:
    // Sizes and places the levels that lie inside the available bytes; returns their texels.
    static std::size_t layOutLevels(GXTexObj const& texture, u64 available, GXDecodedTexture& decoded,
                                    u64& bytes);
    // Lays the levels out again and decodes them unless the memory holds what they came from.
    void refresh(GXTexObj const& texture, u64 available, Entry& entry);
    std::unordered_map<void const*, Entry> mEntries;
    u64 mDecodes = 0;
};
