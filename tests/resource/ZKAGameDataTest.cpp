/*
 * Checks how save data is written as blocks, read back through a registry of loaders keyed by
 * block type, and passed over when no loader fits. Savers write through writeWith into a byte
 * vector; a buffer over such bytes feeds a reader, whose readAllBlocks hands payloads to the
 * registered loaders along with a file version. Counting loaders and a recording map consumer keep
 * what reached them, so a skipped block shows as an empty record. Some blocks are spelled out byte
 * by byte to pin the stored layout.
 */
#include "core/file/IZKUSynchronousFile.h"
#include "core/file/ZKUBigEndian.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyMapSerializable.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "resource/IZKGameDataSaverCollection.h"
#include "resource/SaveDataTestSupport.h"
#include "resource/ZKACompoundGameDataLoader.h"
#include "resource/ZKACompoundGameDataSaver.h"
#include "resource/ZKAExternalCompoundGameDataSaver.h"
#include "resource/ZKAFileVersionBlock.h"
#include "resource/ZKAGameDataLoaderRegistry.h"
#include "resource/ZKAPropertyMapGameDataLoader.h"
#include "resource/ZKAPropertyMapGameDataSaver.h"
#include "resource/ZKAStreamReader.h"
#include "support/CountingResourceSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Counts the blocks it is handed and what it was told about them; may record its destruction.
class CountingLoader : public IZKGameDataLoader
{
public:
    explicit CountingLoader(ZKSaveBlockIDType type, bool* destroyed = nullptr)
        : mType(type), mpDestroyed(destroyed)
    {
    }
    ~CountingLoader() override
    {
        if (mpDestroyed != nullptr)
        {
            *mpDestroyed = true;
        }
    }
    void load(IZKStreamReader& reader, IZKGameDataLoaderRegistry&, unsigned int fileVersion,
              unsigned int) override
    {
        // Takes one four-byte integer, the payload that intBlock writes.
        values.push_back(reader.readInt());
        fileVersions.push_back(fileVersion);
    }
    ZKSaveBlockIDType getBlockType() const override { return mType; }
    unsigned int getVersion() const override { return 1; }

    std::vector<int> values;
    std::vector<unsigned int> fileVersions;

private:
    ZKSaveBlockIDType mType;
    bool* mpDestroyed;
};

BlockSaver intBlock(ZKSaveBlockIDType type, int value)
{
    // The value is captured by copy because the payload function runs after this call has
    // returned.
    return BlockSaver(type, 1, [value](IZKStreamWriter& w) { w.writeInt(value); });
}

TEST(ZKAGameDataLoaderRegistryTest, ALaterLoaderReplacesAndAnOwningRegistryDestroysTheEarlierOne)
{
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    auto* const first = new CountingLoader(kSaveBlockEconomy, &firstDestroyed);
    auto* const second = new CountingLoader(kSaveBlockEconomy, &secondDestroyed);
    {
        // An owning registry deletes what it holds, so both loaders come from new, and the inner
        // scope lets the test see the second one go with the registry.
        ZKAGameDataLoaderRegistry registry(true);
        EXPECT_EQ(registry.loaderForType(kSaveBlockEconomy), nullptr);
        registry.addLoader(first);
        registry.addLoader(first);
        EXPECT_FALSE(firstDestroyed) << "adding the same loader again keeps it";
        // Replacing happens per block type: the second loader has the same type, so it takes the
        // place of the first, which is destroyed at once.
        registry.addLoader(second);
        EXPECT_EQ(registry.loaderForType(kSaveBlockEconomy), second);
        EXPECT_TRUE(firstDestroyed);
        EXPECT_FALSE(secondDestroyed);
    }
    EXPECT_TRUE(secondDestroyed);

    // These loaders live on the stack, so the registry must be a borrowing one; an owning one
    // would delete objects that did not come from new.
    CountingLoader kept(kSaveBlockEconomy);
    CountingLoader replacement(kSaveBlockEconomy);
    ZKAGameDataLoaderRegistry borrowing(false);
    borrowing.addLoader(&kept);
    borrowing.addLoader(&replacement);
    EXPECT_EQ(borrowing.loaderForType(kSaveBlockEconomy), &replacement);
}

// Registers the compound loader and a counting loader side by side. Children of a compound are
// looked up in the same registry, which is how values nested in a compound end up in mEconomy. The
// registry borrows, since both loaders are members of the fixture.
class CompoundBlockTest : public ::testing::Test
{
protected:
    CompoundBlockTest()
    {
        mRegistry.addLoader(&mCompound);
        mRegistry.addLoader(&mEconomy);
    }

    void read(Bytes const& bytes)
    {
        SaveBuffer buffer(bytes);
        ZKAStreamReader reader(buffer.stream());
        // The 9 is the file version, which has nothing to do with the versions in the block
        // headers. It should reach nested loaders unchanged.
        reader.readAllBlocks(mRegistry, 9);
        EXPECT_FALSE(reader.isCorrupt());
    }

    ZKACompoundGameDataLoader mCompound;
    CountingLoader mEconomy{kSaveBlockEconomy};
    ZKAGameDataLoaderRegistry mRegistry{false};
};

TEST_F(CompoundBlockTest, AnEmptyCompoundIsTenBytesAndReadsNothing)
{
    Bytes const bytes = writeWith(
        [](IZKStreamWriter& w)
        {
            ZKACompoundGameDataSaver empty(true);
            w.writeBlock(empty);
        });
    // A block header is ten bytes, big-endian: two for the type, four for the length and four for
    // the version. The length counts the version and the payload but not the type or itself, so an
    // empty payload gives 4.
    EXPECT_EQ(bytes, (Bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x01}));
    read(bytes);
    EXPECT_TRUE(mEconomy.values.empty());
}

TEST_F(CompoundBlockTest, ChildrenWithoutALoaderAreSkippedAndTheOthersRestored)
{
    Bytes const bytes = writeWith(
        [](IZKStreamWriter& w)
        {
            ZKACompoundGameDataSaver compound(true);
            compound.addSaver(new BlockSaver(intBlock(kSaveBlockEconomy, 1)));
            // The fixture has no loader for this type. The reader has to step over the block by
            // its length to find the child after it.
            compound.addSaver(new BlockSaver(intBlock(kSaveBlockZooData, 2)));
            compound.addSaver(new BlockSaver(intBlock(kSaveBlockEconomy, 3)));
            w.writeBlock(compound);
        });
    read(bytes);
    EXPECT_EQ(mEconomy.values, (std::vector<int>{1, 3}));
    EXPECT_EQ(mEconomy.fileVersions, (std::vector<unsigned int>{9, 9}));
}

TEST_F(CompoundBlockTest, ACompoundOfAnotherVersionIsSkipped)
{
    Bytes const bytes = writeWith(
        [](IZKStreamWriter& w)
        {
            BlockSaver economy = intBlock(kSaveBlockEconomy, 1);
            // The payload is a well-formed economy block that the fixture could load, so an empty
            // result shows that the version of the compound stopped it. Skipping is not
            // corruption, which read checks too.
            BlockSaver newer(kSaveBlockCompound, 2, [&](IZKStreamWriter& p) { p.writeBlock(economy); });
            w.writeBlock(newer);
        });
    read(bytes);
    EXPECT_TRUE(mEconomy.values.empty());
}

// depth compound blocks, each the only child of the one before, around one economy block holding 7.
Bytes nestedCompounds(unsigned int depth)
{
    unsigned int constexpr kHeader = 10;
    unsigned int constexpr kEconomy = kHeader + 4;
    Bytes bytes(depth * kHeader + kEconomy);
    for (unsigned int level = 0; level <= depth; ++level)
    {
        bool const economy = level == depth;
        unsigned char* const block = bytes.data() + level * kHeader;
        ZKUBigEndian::write16(block, economy ? kSaveBlockEconomy : kSaveBlockCompound);
        // Each block reaches to the end of the data, and its length leaves out the six bytes of
        // type and length. For depth 2 the lengths are 28, 18 and 8, the last being four bytes of
        // version and four of value.
        ZKUBigEndian::write32(block + 2, static_cast<unsigned int>(bytes.size()) - level * kHeader - 6);
        ZKUBigEndian::write32(block + 6, 1);
    }
    ZKUBigEndian::write32(bytes.data() + depth * kHeader + kHeader, 7);
    return bytes;
}

TEST_F(CompoundBlockTest, NestingIsReadUpToTheCapAndDeeperDataIsCorrupt)
{
    // The economy block counts as a level of its own, so one compound fewer than the cap is the
    // deepest nesting that still loads.
    read(nestedCompounds(ZKAStreamReader::kMaxBlockDepth - 1));
    EXPECT_EQ(mEconomy.values, (std::vector<int>{7}));

    // Deep enough to run out of stack if each level were read by recursion.
    for (unsigned int depth : {ZKAStreamReader::kMaxBlockDepth, 100000u})
    {
        // The successful read above left a 7 in the list.
        mEconomy.values.clear();
        SaveBuffer buffer(nestedCompounds(depth));
        ZKAStreamReader reader(buffer.stream());
        reader.readAllBlocks(mRegistry, 9);
        EXPECT_TRUE(reader.isCorrupt()) << depth;
        EXPECT_TRUE(mEconomy.values.empty()) << depth;
        // Corrupt data still leaves the stream at its end, not at the block where reading stopped.
        EXPECT_EQ(buffer.stream().tell(), buffer.stream().size()) << depth;
    }
}

class SaverList : public IZKGameDataSaverCollection
{
public:
    // The pointer goes into the vector, so it holds only until savers is changed. The list keeps
    // ownership.
    IZKGameDataSaver* getSaverAt(unsigned long index) override { return &savers[index]; }
    unsigned long getSaverCount() const override { return savers.size(); }

    std::vector<BlockSaver> savers;
};

TEST_F(CompoundBlockTest, AnExternalCompoundWritesTheCollectionsSavers)
{
    SaverList list;
    // The list is captured by reference and the external saver is made anew at each call, so the
    // second call sees the savers added after the first.
    auto const save = [&list](IZKStreamWriter& w)
    {
        ZKAExternalCompoundGameDataSaver external(list);
        w.writeBlock(external);
    };
    EXPECT_EQ(writeWith(save), (Bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x01}));

    list.savers = {intBlock(kSaveBlockEconomy, 4), intBlock(kSaveBlockEconomy, 5)};
    read(writeWith(save));
    EXPECT_EQ(mEconomy.values, (std::vector<int>{4, 5}));
}

struct FileVersionCase
{
    char const* name;
    Bytes block;
    unsigned int expected;
};

// The block object is both loader and saver. Loading takes a four-byte value from version 2 and a
// single signed byte from version 1, where 0xFF is -1 and becomes 0xFFFFFFFF. Version 3 is not
// known, so the starting value of 42 stays. Saving writes the version 2 form.
TEST(ZKAFileVersionBlockTest, ReadsEachStoredFormAndKeepsItsValueForAnUnknownOne)
{
    FileVersionCase const cases[] = {
        {"version 2",
         {0x00, 0x04, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x0B},
         11},
        {"version 1 byte", {0x00, 0x04, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x01, 0x07}, 7},
        {"version 1 byte is sign-extended",
         {0x00, 0x04, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x01, 0xFF},
         0xFFFFFFFFu},
        {"unknown version", {0x00, 0x04, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x03, 0x07}, 42},
    };
    for (FileVersionCase const& c : cases)
    {
        // 42 differs from the values stored in the cases, so a block that was not read can be told
        // from one that was.
        ZKAFileVersionBlock block(42);
        ZKAGameDataLoaderRegistry registry(false);
        registry.addLoader(&block);
        SaveBuffer buffer(c.block);
        ZKAStreamReader reader(buffer.stream());
        reader.readAllBlocks(registry, 0);
        EXPECT_EQ(block.getFileVersion(), c.expected) << c.name;
    }

    ZKAFileVersionBlock eleven(11);
    EXPECT_EQ(writeWith([&](IZKStreamWriter& w) { w.writeBlock(eleven); }),
              (Bytes{0x00, 0x04, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x0B}));
}

// Stands in for the resource system's map files: the text "MAP" and the map's "TimeInMs".
class FakeMapFiles : public CountingResourceSystem
{
public:
    // Writes seven bytes, the tag and then the time in big-endian order, whatever form is asked
    // for. The form is only recorded, so a test can check that the saver passed it on. A map
    // without the time is written as 0.
    bool saveMap(ZKURefCountedPtr<IZKPropertyMap> map, IZKUSynchronousFile& file,
                 ZKPropertyMapSerializationType type) override
    {
        forms.push_back(type);
        unsigned char bytes[7] = {'M', 'A', 'P'};
        ZKUBigEndian::write32(bytes + 3, map->getUnsignedInt(kTimeInMsToken, 0));
        return file.write(bytes, sizeof(bytes)) == sizeof(bytes);
    }
    ZKURefCountedPtr<IZKPropertyMap> loadMap(IZKStreamReader& reader, eAllocBucket bucket) override
    {
        // Zeroed first, so if the read fills in nothing, the tag check below fails and no map is
        // returned.
        unsigned char bytes[7] = {};
        reader.readBinaryNonSwizzled(bytes, sizeof(bytes));
        if (bytes[0] != 'M' || bytes[1] != 'A' || bytes[2] != 'P')
        {
            return nullptr;
        }
        ZKURefCountedPtr<IZKPropertyMap> map(ZKPropertyMapFactory().createPropertyMap(bucket));
        map->setProperty(kTimeInMsToken, ZKUBigEndian::read32(bytes + 3), bucket);
        return map;
    }

    std::vector<ZKPropertyMapSerializationType> forms;
};

// Stands at both ends of the round trip: time is what gets saved, and loads records each time
// received together with the version passed beside it.
class TimeRecord : public IZKPropertyMapSerializable
{
public:
    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override
    {
        loads.push_back({map.getUnsignedInt(kTimeInMsToken, 0), version});
    }
    void saveToPropertyMap(IZKPropertyMap& map) override
    {
        map.setProperty(kTimeInMsToken, time, kAllocBucketLoading);
    }

    unsigned int time = 0;
    std::vector<std::pair<unsigned int, unsigned int>> loads;
};

class PropertyMapBlockTest : public ::testing::Test
{
protected:
    // Makes a block with a chosen version in its header around the payload of the real saver.
    // Calling the saver's save directly writes the payload alone; the header comes from the
    // BlockSaver around it.
    Bytes save(unsigned int version)
    {
        ZKAPropertyMapGameDataSaver saver(kSaveBlockPlayTime, mSaved, mFiles,
                                          kPropertyMapSerializationBinary);
        return writeWith(
            [&](IZKStreamWriter& w)
            {
                // A block of the saver's type, but of the version asked for.
                BlockSaver versioned(kSaveBlockPlayTime, version, [&](IZKStreamWriter& p) { saver.save(p); });
                w.writeBlock(versioned);
            });
    }
    void load(Bytes const& bytes)
    {
        ZKAGameDataLoaderRegistry registry(true);
        // The registry is an owning one and deletes this loader at the end of load.
        registry.addLoader(new ZKAPropertyMapGameDataLoader(kSaveBlockPlayTime, mLoaded, mFiles));
        SaveBuffer buffer(bytes);
        ZKAStreamReader reader(buffer.stream());
        reader.readAllBlocks(registry, 8);
        // The stream must end exactly after the block, whether its payload was used, refused or
        // skipped.
        EXPECT_EQ(buffer.stream().tell(), bytes.size());
    }

    FakeMapFiles mFiles;
    TimeRecord mSaved;
    TimeRecord mLoaded;
};

TEST_F(PropertyMapBlockTest, TheSerializableComesBackWithTheFileVersion)
{
    mSaved.time = 123456;
    ZKAPropertyMapGameDataSaver saver(kSaveBlockPlayTime, mSaved, mFiles, kPropertyMapSerializationXML);
    EXPECT_EQ(saver.getBlockType(), kSaveBlockPlayTime);
    EXPECT_EQ(saver.getVersion(), 1u);
    Bytes const bytes = writeWith([&](IZKStreamWriter& w) { w.writeBlock(saver); });
    EXPECT_EQ(mFiles.forms, (std::vector<ZKPropertyMapSerializationType>{kPropertyMapSerializationXML}));
    load(bytes);
    // The 8 is the file version that load hands to readAllBlocks, not the block's own version,
    // which is 1.
    EXPECT_EQ(mLoaded.loads, (std::vector<std::pair<unsigned int, unsigned int>>{{123456, 8}}));
}

TEST_F(PropertyMapBlockTest, ANewerVersionOrAPayloadWithoutAMapIsSkipped)
{
    mSaved.time = 5;
    // The payload is a valid map, so only the version in the header can keep it from loading.
    load(save(2));
    EXPECT_TRUE(mLoaded.loads.empty()) << "a block of a newer version";

    Bytes notAMap = save(1);
    // Byte 10 is the first after the ten-byte header, the M of the tag. With it changed, loadMap
    // returns null and the record must not be called, though type and version both fit.
    notAMap[10] = 'X';
    load(notAMap);
    EXPECT_TRUE(mLoaded.loads.empty()) << "a payload that yields no map";
}
} // namespace
