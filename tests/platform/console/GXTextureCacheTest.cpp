#include "console/GXTextureCache.h"
#include "console/GXTexels.h"

#include <gtest/gtest.h>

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
} // namespace
