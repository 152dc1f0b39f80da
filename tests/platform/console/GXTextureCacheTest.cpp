#include "console/GXTextureCache.h"
#include "console/GXTexels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// The red channel of a decoded texel.
u32 red(GXDecodedTexture const& decoded, std::size_t texel)
{
    return static_cast<u32>(decoded.texels[texel] & 255);
}

TEST(GXTextureCacheTest, DecodesAgainOnlyWhatItsMemoryChanged)
{
    std::vector<u8> texels(gxTexelBytes(GX_TF_I8, 8, 8), 40);
    GXTexObj texture;
    GXInitTexObj(&texture, texels.data(), 8, 8, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXTextureCache cache;
    cache.prepare(texture);
    ASSERT_NE(cache.get(texture), nullptr);
    EXPECT_EQ(cache.decodeCount(), 1u);

    // Invalidated, by all or by range, with the same bytes: the texels decoded before serve.
    cache.invalidateAll();
    cache.invalidateRange(texels.data(), texels.size());
    EXPECT_EQ(red(*cache.get(texture), 63), 40u);
    EXPECT_EQ(cache.decodeCount(), 1u);

    // One byte changed, the last texel's (the bottom right of the second tile).
    texels.back() = 90;
    cache.invalidateAll();
    GXDecodedTexture const* decoded = cache.get(texture);
    EXPECT_EQ(red(*decoded, 63), 90u);
    EXPECT_EQ(red(*decoded, 62), 40u);
    EXPECT_EQ(cache.decodeCount(), 2u);

    // The same bytes read as another format are decoded for it.
    GXInitTexObj(&texture, texels.data(), 8, 8, GX_TF_IA4, GX_CLAMP, GX_CLAMP, GX_FALSE);
    EXPECT_EQ(red(*cache.get(texture), 63), (90u & 15) * 17);
    EXPECT_EQ(cache.decodeCount(), 3u);
}

// A copy into a texture's memory leaves the texture decoded from the bytes it wrote: drawn after
// the texture cache is invalidated, the texture is not decoded again. A copy of its first rows of
// tiles decodes those, and a copy in a format of like tiles is decoded as the texture's format; a
// texture that only overlaps the copy is forgotten, and one the copy does not begin (other tiles,
// another width, part of a row of tiles) is left to be decoded when drawn.
TEST(GXTextureCacheTest, ACopyLeavesItsTextureDecoded)
{
    std::vector<u8> texels(gxTexelBytes(GX_TF_I8, 8, 8) * 2, 40);
    GXTexObj texture;
    GXInitTexObj(&texture, texels.data(), 8, 8, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXTexObj overlapping;
    GXInitTexObj(&overlapping, texels.data() + 32, 8, 4, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXTextureCache cache;
    ASSERT_NE(cache.get(texture), nullptr);
    ASSERT_NE(cache.get(overlapping), nullptr);
    EXPECT_EQ(cache.decodeCount(), 2u);
    EXPECT_EQ(cache.beginCopy(texels.data() + 64, GX_TF_I8, 8, 8), nullptr);
    EXPECT_EQ(cache.beginCopy(texels.data(), GX_TF_IA8, 8, 8), nullptr);
    EXPECT_EQ(cache.beginCopy(texels.data(), GX_TF_I8, 4, 8), nullptr);
    EXPECT_EQ(cache.beginCopy(texels.data(), GX_TF_I8, 8, 2), nullptr);

    GXTextureCache::Entry* copied = cache.beginCopy(texels.data(), GX_TF_I8, 8, 8);
    ASSERT_NE(copied, nullptr);
    std::fill_n(texels.begin(), 64, u8{90});
    cache.decodeCopy(*copied, texels.data(), 0, 8);
    EXPECT_EQ(cache.decodeCount(), 3u);
    cache.invalidateAll();
    EXPECT_EQ(red(*cache.get(texture), 63), 90u);
    EXPECT_EQ(cache.decodeCount(), 3u);
    EXPECT_EQ(red(*cache.get(overlapping), 0), 90u);
    EXPECT_EQ(cache.decodeCount(), 4u);

    // The first row of tiles (4 rows of texels) copied again, as intensity and alpha of 4 bits each.
    copied = cache.beginCopy(texels.data(), GX_TF_IA4, 8, 4);
    ASSERT_NE(copied, nullptr);
    std::fill_n(texels.begin(), 32, u8{120});
    cache.decodeCopy(*copied, texels.data(), 0, 4);
    cache.invalidateAll();
    GXDecodedTexture const* decoded = cache.get(texture);
    EXPECT_EQ(red(*decoded, 0), 120u);
    EXPECT_EQ(red(*decoded, 63), 90u);
    EXPECT_EQ(cache.decodeCount(), 5u);
}
} // namespace
