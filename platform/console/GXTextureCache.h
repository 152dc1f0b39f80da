#pragma once
// Decoded textures, one per texture memory, format and size: texels are decoded once, when first
// drawn, and again only after the texture cache is invalidated or a copy writes their memory. The
// storage of an invalidated texture is kept and reused.
#include "console/GX.h"

#include <unordered_map>
#include <vector>

struct GXDecodedTexture
{
    u32 width;
    u32 height;
    std::vector<u32> colors; // R, G, B, A bytes per texel, row-major
};

class GXTextureCache
{
public:
    // The decoded level 0 of the texture, or null (after a counted error) when it has no memory.
    GXDecodedTexture const* get(GXTexObj const& texture);
    void invalidateAll();
    // Forgets textures whose memory overlaps the range.
    void invalidateRange(void const* begin, u64 size);

private:
    struct Entry
    {
        GXTexFmt format = GX_TF_I8;
        bool valid = false;
        u64 bytes = 0;
        GXDecodedTexture decoded{};
    };
    std::unordered_map<void const*, Entry> mEntries;
};
