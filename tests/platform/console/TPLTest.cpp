/*
 * Checks that TPLBind and TPLGet read a texture file where it lies and turn down bytes that do not
 * hold together. gxtest::makeTpl builds a small sound file in memory; the tests then bind it
 * whole, cut short at each length, or with one field overwritten. A palette is a view: its texture
 * data points into the bound bytes, so those must outlive it.
 */
#include "GXDrawing.h"

#include <gtest/gtest.h>

namespace
{
std::vector<u8> sampleFile()
{
    return gxtest::makeTpl(GX_TF_IA8, 8, 8, std::vector<u32>(64, gxPackColor(10, 10, 10, 200)));
}

// Writes big-endian, as the file stores it: 0x1234 becomes 00 00 12 34.
void put32(std::vector<u8>& file, std::size_t at, u32 v)
{
    for (int i = 0; i < 4; ++i)
    {
        file[at + i] = static_cast<u8>(v >> (24 - 8 * i));
    }
}

TEST(TPLTest, BindsInPlaceWithoutChangingTheBytes)
{
    std::vector<u8> const file = sampleFile();
    std::vector<u8> const before = file;
    TPLPalette palette;
    ASSERT_TRUE(TPLBind(&palette, file.data(), static_cast<u32>(file.size())));
    EXPECT_EQ(palette.numDescriptors, 1u);
    TPLDescriptor const* descriptor = TPLGet(&palette, 0);
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(descriptor->CLUTHeader, nullptr);
    TPLHeader const& header = *descriptor->textureHeader;
    EXPECT_EQ(header.width, 8);
    EXPECT_EQ(header.height, 8);
    EXPECT_EQ(header.format, GX_TF_IA8);
    EXPECT_EQ(header.data, file.data() + 64);
    EXPECT_EQ(header.wrapS, GX_CLAMP);
    EXPECT_EQ(TPLGet(&palette, 1), nullptr);
    EXPECT_EQ(file, before);
}

// Every truncation and each damaged field gives no texture, and nothing outside the bytes is read
// (the sanitiser build checks the reads).
TEST(TPLTest, TruncatedOrCorruptedFilesGiveNoTexture)
{
    std::vector<u8> const good = sampleFile();
    for (std::size_t length = 0; length < good.size(); ++length)
    {
        // A copy of exactly this length, so that a read one byte past it leaves the vector's own
        // bytes.
        std::vector<u8> const cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        TPLPalette palette;
        bool const bound = TPLBind(&palette, cut.data(), static_cast<u32>(cut.size()));
        EXPECT_EQ(bound ? TPLGet(&palette, 0) : nullptr, nullptr) << length;
    }
    struct Damage
    {
        char const* name;
        std::size_t at;
        u32 value;
    };
    // Some values aim at 32-bit overflow: 0x20000000 images times 8 bytes per table entry is 2^32,
    // which would wrap to 0 in a 32-bit size check.
    Damage const damages[] = {
        {"magic", 0, 0x1234},
        {"image count", 4, 0x20000000},
        {"table offset", 8, 0xFFFFFFF0},
        {"image header offset", 12, 0xFFFFFFF0},
        {"palette header offset", 16, 0x7FFFFFFF},
        {"size", 20, 0x7FFF7FFF},
        {"format", 24, 99},
        {"data offset", 28, 0xFFFFFF00},
    };
    for (Damage const& damage : damages)
    {
        std::vector<u8> file = good;
        put32(file, damage.at, damage.value);
        TPLPalette palette;
        bool const bound = TPLBind(&palette, file.data(), static_cast<u32>(file.size()));
        EXPECT_EQ(bound ? TPLGet(&palette, 0) : nullptr, nullptr) << damage.name;
    }
}
} // namespace
