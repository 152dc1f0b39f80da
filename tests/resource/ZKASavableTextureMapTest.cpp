/*
 * Checks a map of textures by id that can be saved as a block and loaded back, including changes
 * made before the saved textures arrive. A codec that keeps only one red value stands in for real
 * compression, so each entry has a single byte of content and is easy to recognize. Blocks come
 * from a separate map, and the map under test reads them through a loader registry. The tests
 * follow its changed and subset states through setting, renaming, removing, saving and loading.
 */
#include "resource/ZKASavableTextureMap.h"
#include "resource/IZKTextureCompressor.h"
#include "resource/IZKTextureDecompressor.h"
#include "resource/SaveDataTestSupport.h"
#include "resource/TextureTestSupport.h"
#include "resource/ZKADataBuffer.h"
#include "resource/ZKAGameDataLoaderRegistry.h"
#include "resource/ZKAStreamReader.h"
#include "resource/ZKSimpleBufferedInput.h"

#include <gtest/gtest.h>

namespace
{
// "Compresses" a texture to the red value of its first pixel, and back to a 1 x 1 texture.
class RedCodec : public IZKTextureCompressor, public IZKTextureDecompressor
{
public:
    IZKDataBuffer* compressTexture(ZKURefCountedPtr<IZKRTexture> texture, eAllocBucket bucket) override
    {
        auto* const data = new ZKADataBuffer(1, bucket);
        data->getData()[0] = static_cast<PixelTexture*>(texture.get())->at(0, 0)[0];
        return data;
    }
    // Reads back the one byte that the compressor wrote, so a round trip keeps the red value and
    // nothing else; the integer argument isn't used.
    ZKURefCountedPtr<IZKRTexture> createTexture(IZKBufferedInput& input, int) override
    {
        auto* const texture = new PixelTexture(1, 1);
        texture->set(0, 0, input.getInputBuffer().getData()[0], 0, 0);
        return texture;
    }
};

ZKURefCountedPtr<IZKRTexture> red(unsigned char value)
{
    auto* const texture = new PixelTexture(1, 1);
    texture->set(0, 0, value, 0, 0);
    return texture;
}

class SavableTextureMapTest : public ::testing::Test
{
protected:
    // A saved map holding texture id with red value id, for each id.
    Bytes savedBlock(std::initializer_list<unsigned int> ids)
    {
        ZKASavableTextureMap saved(mCodec, mCodec);
        for (unsigned int id : ids)
        {
            // The red value equals the id, so after a load the color tells which saved entry a
            // texture came from, even once it has been renamed. Ids above 255 would lose their
            // upper bits here.
            ZKURefCountedPtr<IZKRTexture> texture = red(static_cast<unsigned char>(id));
            saved.set(id, texture);
        }
        return writeWith([&](IZKStreamWriter& w) { w.writeBlock(saved); });
    }
    // Returns whether the reader stayed uncorrupted, not whether anything was loaded, so the tests
    // check the content of the map separately.
    bool load(Bytes const& bytes)
    {
        ZKAGameDataLoaderRegistry registry(false);
        registry.addLoader(&mMap);
        SaveBuffer buffer(bytes);
        ZKAStreamReader reader(buffer.stream());
        reader.readAllBlocks(registry, 1);
        return !reader.isCorrupt();
    }
    int redOf(unsigned int id)
    {
        ZKURefCountedPtr<IZKRTexture> const texture = mMap.get(id);
        // -1 can't be a red value, so it marks an id that has no texture.
        return texture ? static_cast<PixelTexture*>(texture.get())->at(0, 0)[0] : -1;
    }

    RedCodec mCodec;
    ZKASavableTextureMap mMap{mCodec, mCodec};
};

TEST_F(SavableTextureMapTest, SavesEntriesInIdOrderAndLoadsThemBack)
{
    EXPECT_EQ(writeWith([&](IZKStreamWriter& w) { mMap.save(w); }), (Bytes{0, 0, 0, 0}));
    // The ids are set as 9 and then 4, but the entry for 4 is expected first: the order of setting
    // has no influence on the saved bytes.
    Bytes const block = savedBlock({9, 4});
    EXPECT_EQ(block, (Bytes{0x00, 0x09, 0x00, 0x00, 0x00, 0x1A, 0x00, 0x00, 0x00, 0x02, 0x00,
                            0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x01,
                            0x04, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x01, 0x09}));
    EXPECT_TRUE(load(block));
    EXPECT_EQ(redOf(4), 4);
    EXPECT_EQ(redOf(9), 9);
    EXPECT_EQ(redOf(5), -1);
    EXPECT_FALSE(mMap.isDirty());
}

TEST_F(SavableTextureMapTest, DestroyedAndRenamedIdsApplyWhenTheirTexturesAreLoaded)
{
    // The map is still empty, so these calls can only be remembered for later. Id 6 is renamed
    // twice before it arrives, and the last target, 12, is the one that counts.
    mMap.destroy(7);
    mMap.updateID(5, 9);
    mMap.updateID(6, 10);
    mMap.updateID(6, 12);
    EXPECT_TRUE(load(savedBlock({5, 6, 7})));
    EXPECT_FALSE(mMap.has(7));
    EXPECT_FALSE(mMap.has(5));
    EXPECT_EQ(redOf(9), 5);
    EXPECT_EQ(redOf(12), 6);
    // The renames make the content differ from the saved block, so the map needs saving again,
    // unlike after a plain load.
    EXPECT_TRUE(mMap.isDirty());

    EXPECT_TRUE(load(savedBlock({7})));
    EXPECT_TRUE(mMap.has(7)) << "a load forgets the destroyed ids";
}

TEST_F(SavableTextureMapTest, ContentSetSinceTheLastSaveWinsOverALoad)
{
    ZKURefCountedPtr<IZKRTexture> texture = red(200);
    mMap.set(3, texture);
    EXPECT_TRUE(mMap.isDirty());
    // The block has red 3 for this id, but the unsaved 200 must survive; otherwise a late load
    // would wipe out a newer texture.
    EXPECT_TRUE(load(savedBlock({3})));
    EXPECT_EQ(redOf(3), 200);

    // The written bytes are dropped; what matters is that saving clears the changed state and so
    // lets the next load replace the texture.
    writeWith([&](IZKStreamWriter& w) { mMap.save(w); });
    EXPECT_FALSE(mMap.isDirty());
    EXPECT_TRUE(load(savedBlock({3})));
    EXPECT_EQ(redOf(3), 3) << "once saved, a load replaces it";
}

TEST_F(SavableTextureMapTest, RemovingMakesASubsetAndLoadingAWholeAgain)
{
    EXPECT_TRUE(load(savedBlock({1, 2})));
    EXPECT_FALSE(mMap.isSubset());
    // Removing an id that isn't there returns false and must not mark the map as a subset, since
    // nothing has been lost.
    EXPECT_FALSE(mMap.remove(8));
    EXPECT_FALSE(mMap.isSubset());
    EXPECT_TRUE(mMap.remove(1));
    EXPECT_TRUE(mMap.isSubset());

    // The texture is already loaded, so the rename takes effect at once instead of waiting for a
    // load.
    mMap.updateID(2, 3);
    EXPECT_EQ(redOf(3), 2);
    ZKURefCountedPtr<IZKRTexture> texture = red(50);
    mMap.set(4, texture);
    mMap.updateID(4, 3);
    EXPECT_EQ(redOf(3), 50) << "the moved texture takes the place of the one it displaces";
}

TEST_F(SavableTextureMapTest, DamagedOrForeignBlocksLoadNothingBeyondWhatIsWhole)
{
    Bytes const whole = savedBlock({1, 2});
    Bytes hugeCount = whole;
    // Makes the entry count far larger than the two entries present. Reading has to stop at the
    // end of the block, with both entries kept.
    hugeCount[10] = 0x7F;
    Bytes hugeSize = whole;
    // Damages the size in the second entry, so the first one is still whole and must be kept.
    hugeSize[27] = 0x70;
    Bytes oldVersion = whole;
    oldVersion[9] = 1;

    // Even the damaged blocks leave the reader uncorrupted, because the damage stays within the
    // block; the later blocks of a save could still be read.
    EXPECT_TRUE(load(hugeCount));
    EXPECT_TRUE(mMap.has(1) && mMap.has(2)) << "entries are read while the block holds them";
    // Emptied between the cases, so that each check sees what the next load brought in and not
    // what was left from the last.
    mMap.clear();
    EXPECT_TRUE(load(hugeSize));
    EXPECT_TRUE(mMap.has(1));
    EXPECT_FALSE(mMap.has(2)) << "a size beyond the block";
    mMap.clear();
    EXPECT_TRUE(load(oldVersion));
    EXPECT_FALSE(mMap.has(1));
    EXPECT_FALSE(mMap.isSubset());
}
} // namespace
