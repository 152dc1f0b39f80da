// Reading and painting 32-bit RGBA textures through the texture manipulator.
#include "render/material/ZKRTextureManipulator.h"
#include "TextureLoadingTestSupport.h"
#include "render/device/RALTextureWii.h"
#include "render/material/ZKRTexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace
{
// A console texture that counts how often each texel is addressed for writing.
class CountingTexture : public RALTextureWii
{
public:
    // Counts and then forwards, so the texture behaves as it would without the counter. It sees
    // requests for a texel's address, not the writes themselves, which is why tests clear visits
    // just before the step they measure.
    bool calcColorComponentPositions(unsigned int x, unsigned int y, unsigned char* data,
                                     eRALSurfaceFormat format, unsigned int pitch, unsigned char*& red,
                                     unsigned char*& green, unsigned char*& blue,
                                     unsigned char*& alpha) override
    {
        ++visits[{x, y}];
        return RALTextureWii::calcColorComponentPositions(x, y, data, format, pitch, red, green, blue, alpha);
    }
    // Keyed by column and row. A texel that was not addressed has no entry, so an empty map means
    // that nothing was touched.
    std::map<std::pair<unsigned int, unsigned int>, int> visits;
};

class ZKRTextureManipulatorTest : public TextureLoadingTest
{
protected:
    // Builds the texture by hand instead of through the factory, so that its device texture is a
    // CountingTexture.
    ZKURefCountedPtr<ZKRTexture> make(unsigned int width, unsigned int height,
                                      eRALSurfaceFormat format = kRALSurfaceFormat_RGBA8)
    {
        RALTextureInfo info;
        info.width = width;
        info.height = height;
        info.mipCount = 1;
        info.surfaceFormat = format;
        auto* const device = new CountingTexture;
        EXPECT_TRUE(device->init(mDevice, info));
        return ZKURefCountedPtr<ZKRTexture>(new ZKRTexture(ZKUResourceName(u"painted"), info, device));
    }
    // The cast is unchecked and holds for textures from make(), whose device texture is a
    // CountingTexture.
    static CountingTexture& countsOf(ZKRTexture& texture)
    {
        return static_cast<CountingTexture&>(*texture.getRALTexture());
    }
    // Texels written per row, and whether any texel was written twice.
    static std::map<int, int> paintedRows(ZKRTexture& texture, bool& twice)
    {
        std::map<int, int> rows;
        twice = false;
        for (auto const& [texel, count] : countsOf(texture).visits)
        {
            // The map has one entry per texel, so adding 1 counts distinct texels however often
            // they were visited; repeats show up in twice instead.
            rows[static_cast<int>(texel.second)] += 1;
            twice = twice || count > 1;
        }
        return rows;
    }
};

TEST_F(ZKRTextureManipulatorTest, OnlyRGBATexturesAndLimitsOfTheirPitchLock)
{
    ZKURefCountedPtr<ZKRTexture> const grey = make(16, 16, kRALSurfaceFormat_I8);
    EXPECT_FALSE(ZKRTextureManipulator(*grey).lock());
    ZKURefCountedPtr<ZKRTexture> const texture = make(16, 16);
    ZKURefCountedPtr<ZKRTexture> const narrow = make(8, 16);
    ZKRTextureManipulator limited(*texture, narrow.get());
    // Both textures have 16 rows and the same format. Their widths of 16 and 8 give different
    // pitches, and a limit has to share the pitch of the texture it limits.
    EXPECT_FALSE(limited.lock());
    // Without a lock the manipulator answers with fixed results, opaque black for a read and 0 for
    // a disc, instead of touching texels.
    EXPECT_EQ(limited.getColorValue(ZKUVector2(0.5f, 0.5f)), ZKUColor(0, 0, 0, 1));
    EXPECT_EQ(limited.subtractColorValueInCircle(ZKUVector2(0.5f, 0.5f), 0.5f, ZKUColor(1, 1, 1, 1),
                                                 ZKUColor(0, 0, 0, 0)),
              0);
    // Nothing stayed locked: the texture locks again at once.
    ZKURefCountedPtr<ZKRTexture> const limit = make(16, 16);
    ZKRTextureManipulator again(*texture, limit.get());
    EXPECT_TRUE(again.lock());
}

TEST_F(ZKRTextureManipulatorTest, CoordinatesMirrorAndFoldIntoTheTexture)
{
    // With 17 x 9 texels the last indices are 16 and 8, so quarters and halves fall on whole
    // texels: 0.25 gives 0.25 * 16 = 4 and 0.25 * 8 = 2.
    ZKURefCountedPtr<ZKRTexture> const texture = make(17, 9);
    ZKRTextureManipulator manipulator(*texture);
    float const nan = std::numeric_limits<float>::quiet_NaN();
    float const inf = std::numeric_limits<float>::infinity();
    // The expected positions follow from dropping the sign and then the whole part: 1.25 and -0.25
    // both act as 0.25, and -3.5 as 0.5. Whole numbers other than 0 land on the last texel, as 1,
    // 2 and the huge 1e30 do. NaN and infinity give texel 0.
    struct Case
    {
        ZKUVector2 uv;
        unsigned int x, y;
    } const cases[] = {
        {{0.25f, 0.25f}, 4, 2}, {{1.25f, -0.25f}, 4, 2}, {{1.0f, 0.0f}, 16, 0}, {{2.0f, 2.0f}, 16, 8},
        {{-3.5f, 0.5f}, 8, 4},  {{nan, inf}, 0, 0},      {{-inf, 1e30f}, 0, 8},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(&c - cases);
        // 99 lies outside the texture, so an output that was not written would fail the
        // comparison.
        unsigned int x = 99, y = 99;
        manipulator.calcPixelPos(c.uv, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST_F(ZKRTextureManipulatorTest, FillAndReadBackUnderACoordinate)
{
    ZKURefCountedPtr<ZKRTexture> const texture = make(8, 8);
    ZKRTextureManipulator manipulator(*texture);
    ASSERT_TRUE(manipulator.lock());
    manipulator.colorFill(ZKUColor(2.0f, 0.2f, -1.0f, 1.0f));
    // Components are clamped before they are stored: 2.0 becomes 1 and -1.0 becomes 0, while 0.2
    // is stored as 51.
    EXPECT_EQ(manipulator.getColorValue(ZKUVector2(0.9f, 0.1f)), ZKUColor(1.0f, 51 / 255.0f, 0.0f, 1.0f));
    manipulator.unlock();
    // Once unlocked, the same read falls back to opaque black, as it does after a failed lock.
    EXPECT_EQ(manipulator.getColorValue(ZKUVector2(0.9f, 0.1f)), ZKUColor(0, 0, 0, 1));
}

TEST_F(ZKRTextureManipulatorTest, DiscsPaintEachTexelOnceInRowsOfTheMidpointCircle)
{
    // 33 texels a side: a radius of 3 / 32 is three texels, the centre (0.5, 0.5) texel 16.
    float const radius = 3.0f / 32.0f;
    struct Case
    {
        ZKUVector2 centre;
        // Row number to texels painted in it. In row 16 the centred disc has 6: three left of the
        // centre and three from the centre on. On the first column the latter three remain; on the
        // last column the left three and the centre make 4. With the centre in row 0, rows 0 to 4
        // repeat the counts of rows 16 to 20.
        std::map<int, int> rows;
    } const cases[] = {
        {{0.5f, 0.5f}, {{12, 2}, {13, 4}, {14, 4}, {15, 6}, {16, 6}, {17, 6}, {18, 4}, {19, 4}, {20, 2}}},
        // On the first column only the right half; on the last only the left half and the centre.
        {{0.0f, 0.5f}, {{12, 1}, {13, 2}, {14, 2}, {15, 3}, {16, 3}, {17, 3}, {18, 2}, {19, 2}, {20, 1}}},
        {{1.0f, 0.5f}, {{12, 2}, {13, 3}, {14, 3}, {15, 4}, {16, 4}, {17, 4}, {18, 3}, {19, 3}, {20, 2}}},
        // On the first row the rows above are skipped.
        {{0.5f, 0.0f}, {{0, 6}, {1, 6}, {2, 4}, {3, 4}, {4, 2}}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(&c - cases);
        ZKURefCountedPtr<ZKRTexture> const texture = make(33, 33);
        ZKRTextureManipulator manipulator(*texture);
        ASSERT_TRUE(manipulator.lock());
        manipulator.colorFill(ZKUColor(1, 1, 1, 1));
        // Drops whatever the fill has recorded, so that the counts belong to the disc alone.
        countsOf(*texture).visits.clear();
        int const taken = manipulator.subtractColorValueInCircle(
            c.centre, radius, ZKUColor(0.4f, 0.4f, 0.4f, 0.0f), ZKUColor(0, 0, 0, 0));
        bool twice = false;
        // Taken before the colours are read back below, so that those reads cannot add to the
        // counts.
        EXPECT_EQ(paintedRows(*texture, twice), c.rows);
        EXPECT_FALSE(twice);
        EXPECT_GT(taken, 0);
        // The centre takes the whole colour (102 of 255), the rim 15 % of it.
        ZKUColor const centre = manipulator.getColorValue(c.centre);
        // 0.4 * 255 = 102 and 255 - 102 = 153. The colour's alpha is 0, so the texel keeps its
        // full alpha.
        EXPECT_EQ(centre.r, 153 / 255.0f);
        EXPECT_EQ(centre.a, 1.0f);
    }
}

TEST_F(ZKRTextureManipulatorTest, TinyOrUnreadableRadiiPaintNothing)
{
    ZKURefCountedPtr<ZKRTexture> const texture = make(16, 16);
    ZKRTextureManipulator manipulator(*texture);
    ASSERT_TRUE(manipulator.lock());
    countsOf(*texture).visits.clear();
    // On 16 texels a radius of 0.05 spans 0.05 * 15 = 0.75 of a texel, less than one. The others
    // are zero, NaN and infinite.
    for (float radius :
         {0.05f, 0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        EXPECT_EQ(manipulator.subtractColorValueInCircle(ZKUVector2(0.5f, 0.5f), radius, ZKUColor(1, 1, 1, 1),
                                                         ZKUColor(0, 0, 0, 0)),
                  0);
    }
    // A result of 0 could also come from painting texels that had nothing left to take, so the
    // visits are checked as well.
    EXPECT_TRUE(countsOf(*texture).visits.empty());
}

TEST_F(ZKRTextureManipulatorTest, TheFloorClearsWhatIsLeftAndNegativeColoursAddUpToTheLimit)
{
    ZKURefCountedPtr<ZKRTexture> const texture = make(33, 33);
    ZKRTextureManipulator manipulator(*texture);
    ASSERT_TRUE(manipulator.lock());
    manipulator.colorFill(ZKUColor(60 / 255.0f, 60 / 255.0f, 60 / 255.0f, 60 / 255.0f));
    ZKUVector2 const centre(0.5f, 0.5f);
    // 60 - 36 = 24 is below the floor 0.1 (25): the whole 60 is taken away.
    ZKUColor const floor(0.1f, 0.1f, 0.1f, 0.1f);
    // The extra half step keeps float rounding from turning 36 into 35. The floor of 0.1 is 25.5,
    // cut to 25.
    manipulator.subtractColorValueInCircle(centre, 2.0f / 32.0f, ZKUColor(36.5f / 255, 0, 0, 0), floor);
    ZKUColor const cleared = manipulator.getColorValue(centre);
    EXPECT_EQ(cleared.r, 0.0f);
    // Nothing is subtracted from green, and 60 lies above the floor, so it stays.
    EXPECT_EQ(cleared.g, 60 / 255.0f);
    // A negative colour adds back, up to 255 without a limit, and counts negative.
    int const added =
        manipulator.subtractColorValueInCircle(centre, 4.0f / 32.0f, ZKUColor(-1, -1, -1, -1), floor);
    EXPECT_LT(added, 0);
    // Red climbs from 0 to 255, and the other channels would reach 60 + 255 but stop at 255.
    EXPECT_EQ(manipulator.getColorValue(centre), ZKUColor(1, 1, 1, 1));
    manipulator.unlock();

    // With a limit texture the additions stop at its texels.
    ZKURefCountedPtr<ZKRTexture> const limit = make(33, 33);
    ZKRTextureManipulator limits(*limit);
    ASSERT_TRUE(limits.lock());
    limits.colorFill(ZKUColor(0.5f, 0.5f, 0.5f, 0.5f));
    // Unlocked here so that the limit is free when the limited manipulator takes its lock.
    limits.unlock();
    ZKURefCountedPtr<ZKRTexture> const dirty = make(33, 33);
    ZKRTextureManipulator limited(*dirty, limit.get());
    ASSERT_TRUE(limited.lock());
    EXPECT_LT(limited.subtractColorValueInCircle(centre, 4.0f / 32.0f, ZKUColor(-1, -1, -1, -1), floor), 0);
    // The limit was filled with 0.5, which is 127.5 and stored as 127. Adding the same colour
    // without a limit brought the centre to 255 above.
    EXPECT_EQ(limited.getColorValue(centre),
              ZKUColor(127 / 255.0f, 127 / 255.0f, 127 / 255.0f, 127 / 255.0f));
}
} // namespace
