#include "core/file/ZKAInMemoryByteStream.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "resource/IZKGameDataLoader.h"
#include "resource/IZKGameDataLoaderRegistry.h"
#include "resource/IZKGameDataSaver.h"
#include "resource/SaveDataTestSupport.h"
#include "resource/ZKAStreamReader.h"
#include "resource/ZKAStreamWriter.h"
#include "resource/ZKNullByteSwizzler.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace
{
class BlockLoader : public IZKGameDataLoader
{
public:
    using Action = std::function<void(IZKStreamReader&, IZKGameDataLoaderRegistry&, unsigned int)>;
    BlockLoader(ZKSaveBlockIDType type, Action action) : mType(type), mAction(std::move(action)) {}
    void load(IZKStreamReader& reader, IZKGameDataLoaderRegistry& registry, unsigned int fileVersion,
              unsigned int) override
    {
        mAction(reader, registry, fileVersion);
    }
    ZKSaveBlockIDType getBlockType() const override { return mType; }
    unsigned int getVersion() const override { return 1; }

private:
    ZKSaveBlockIDType mType;
    Action mAction;
};

class LoaderRegistry : public IZKGameDataLoaderRegistry
{
public:
    IZKGameDataLoader* loaderForType(ZKSaveBlockIDType type) const override
    {
        auto const found = mLoaders.find(type);
        return found != mLoaders.end() ? found->second : nullptr;
    }
    void addLoader(IZKGameDataLoader* loader) override { mLoaders.emplace(loader->getBlockType(), loader); }

private:
    std::map<ZKSaveBlockIDType, IZKGameDataLoader*> mLoaders;
};

struct EncodingCase
{
    char const* name;
    std::function<void(IZKStreamWriter&)> write;
    Bytes bytes;
};

TEST(ZKAStreamWriterTest, WritesEveryValueAndBlockBigEndian)
{
    auto const compound = [](IZKStreamWriter& w)
    {
        BlockSaver empty(kSaveBlockCompound, 1, [](IZKStreamWriter&) {});
        w.writeBlock(empty);
    };
    auto const fileVersion = [](IZKStreamWriter& w)
    {
        BlockSaver version(kSaveBlockFileVersion, 2, [](IZKStreamWriter& p) { p.writeUnsignedInt(11); });
        w.writeBlock(version);
    };
    auto const nested = [](IZKStreamWriter& w)
    {
        BlockSaver inner(kSaveBlockPlayTime, 1, [](IZKStreamWriter& p) { p.writeChar(7); });
        BlockSaver outer(kSaveBlockCompound, 1, [&](IZKStreamWriter& p) { p.writeBlock(inner); });
        w.writeBlock(outer);
    };
    EncodingCase const cases[] = {
        {"empty compound block", compound, {0x00, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x01}},
        {"file-version block",
         fileVersion,
         {0x00, 0x04, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x0B}},
        {"nested blocks patch their own lengths", nested, {0x00, 0x01, 0x00, 0x00, 0x00, 0x0F, 0x00,
                                                           0x00, 0x00, 0x01, 0x00, 0x10, 0x00, 0x00,
                                                           0x00, 0x05, 0x00, 0x00, 0x00, 0x01, 0x07}},
        {"wide string",
         [](IZKStreamWriter& w) { w.writeUnicodeString(u"ab"); },
         {0x00, 0x00, 0x00, 0x04, 0x00, 0x61, 0x00, 0x62}},
        {"8-bit string",
         [](IZKStreamWriter& w) { w.writeString("ab"); },
         {0x00, 0x00, 0x00, 0x02, 0x61, 0x62}},
        {"empty string", [](IZKStreamWriter& w) { w.writeString(""); }, {0x00, 0x00, 0x00, 0x00}},
        {"null string", [](IZKStreamWriter& w) { w.writeString(ZKString()); }, {0x00, 0x00, 0x00, 0x00}},
        {"int", [](IZKStreamWriter& w) { w.writeInt(-2); }, {0xFF, 0xFF, 0xFF, 0xFE}},
        {"unsigned int",
         [](IZKStreamWriter& w) { w.writeUnsignedInt(0x01020304); },
         {0x01, 0x02, 0x03, 0x04}},
        {"short", [](IZKStreamWriter& w) { w.writeShort(0x0102); }, {0x01, 0x02}},
        {"char", [](IZKStreamWriter& w) { w.writeChar(-1); }, {0xFF}},
        {"bools", [](IZKStreamWriter& w) { w.writeBool(true), w.writeBool(false); }, {0x01, 0x00}},
        {"float", [](IZKStreamWriter& w) { w.writeFloat(1.5f); }, {0x3F, 0xC0, 0x00, 0x00}},
        {"raw bytes have no count",
         [](IZKStreamWriter& w)
         {
             unsigned char const raw[] = {9, 8};
             w.writeBinaryNonSwizzled(raw, 2);
         },
         {0x09, 0x08}},
    };
    for (EncodingCase const& c : cases)
    {
        EXPECT_EQ(writeWith(c.write), c.bytes) << c.name;
    }
}

// A file that takes fewer bytes than written (a full storage) is noticed by every operation.
TEST(ZKAStreamWriterTest, AWriteThatFallsShortIsNoticed)
{
    std::function<void(IZKStreamWriter&)> const writes[] = {
        [](IZKStreamWriter& w) { w.writeInt(1); },
        [](IZKStreamWriter& w) { w.writeShort(1); },
        [](IZKStreamWriter& w) { w.writeChar(1); },
        [](IZKStreamWriter& w) { w.writeBool(true); },
        [](IZKStreamWriter& w) { w.writeFloat(1.0f); },
        [](IZKStreamWriter& w) { w.writeString("Lion"); },
        [](IZKStreamWriter& w) { w.writeUnicodeString(u"Lion"); },
        [](IZKStreamWriter& w)
        {
            unsigned char const raw[] = {9, 8, 7};
            w.writeBinaryNonSwizzled(raw, 3);
        },
        [](IZKStreamWriter& w)
        {
            BlockSaver block(kSaveBlockPlayTime, 1, [](IZKStreamWriter& p) { p.writeInt(5); });
            w.writeBlock(block);
        },
    };
    ZKNullByteSwizzler const swizzler;
    for (std::size_t i = 0; i < std::size(writes); ++i)
    {
        auto const size = static_cast<unsigned int>(writeWith(writes[i]).size());
        for (unsigned int room : {size, size - 1})
        {
            SaveBuffer buffer({}, room);
            ZKAStreamWriter writer(buffer.stream(), swizzler);
            writes[i](writer);
            EXPECT_EQ(writer.hasFailed(), room < size) << "write " << i << " into " << room << " bytes";
        }
    }
}

TEST(ZKAStreamReaderTest, ReadsBackWhatTheWriterWrote)
{
    Bytes const bytes = writeWith(
        [](IZKStreamWriter& w)
        {
            w.writeInt(-7);
            w.writeUnsignedInt(4000000000u);
            w.writeFloat(-0.25f);
            w.writeShort(-300);
            w.writeChar('x');
            w.writeBool(true);
            w.writeString("");
            w.writeString("Lion");
            w.writeUnicodeString(u"Zo\u00e9");
        });
    SaveBuffer buffer(bytes);
    ZKAStreamReader reader(buffer.stream());
    EXPECT_EQ(reader.readInt(), -7);
    EXPECT_EQ(reader.readUnsignedInt(), 4000000000u);
    EXPECT_EQ(reader.readFloat(), -0.25f);
    EXPECT_EQ(reader.readShort(), -300);
    EXPECT_EQ(reader.readChar(), 'x');
    EXPECT_TRUE(reader.readBool());
    ZKString text("stale");
    reader.readString(text);
    EXPECT_TRUE(text == "");
    reader.readString(text);
    EXPECT_TRUE(text == "Lion");
    ZKUnicodeString wide;
    reader.readUnicodeString(wide);
    EXPECT_TRUE(wide == u"Zo\u00e9");
    EXPECT_EQ(reader.getRemainingDataSize(), 0u);
    EXPECT_FALSE(reader.isCorrupt());
}

TEST(ZKAStreamReaderTest, AnyNonZeroByteReadsAsTrue)
{
    SaveBuffer buffer({0x00, 0x02, 0xFF});
    ZKAStreamReader reader(buffer.stream());
    EXPECT_FALSE(reader.readBool());
    EXPECT_TRUE(reader.readBool());
    EXPECT_TRUE(reader.readBool());
}

// A compound file: block 1 holding an unknown block 30 (which itself holds a block 6) and a
// block 6, followed by a top-level block 6.
class BlockReadingTest : public ::testing::Test
{
protected:
    BlockReadingTest()
    {
        mRegistry.addLoader(&mCompound);
        mRegistry.addLoader(&mRecorder);
    }

    static Bytes compoundFile(unsigned int recordedPayloadInts)
    {
        return writeWith(
            [&](IZKStreamWriter& w)
            {
                BlockSaver record(kSaveBlockEconomy, 1,
                                  [&](IZKStreamWriter& p)
                                  {
                                      for (unsigned int i = 0; i < recordedPayloadInts; ++i)
                                      {
                                          p.writeInt(static_cast<int>(100 + i));
                                      }
                                  });
                BlockSaver unknown(static_cast<ZKSaveBlockIDType>(30), 1,
                                   [&](IZKStreamWriter& p) { p.writeBlock(record), p.writeInt(5); });
                BlockSaver compound(kSaveBlockCompound, 1,
                                    [&](IZKStreamWriter& p) { p.writeBlock(unknown), p.writeBlock(record); });
                w.writeBlock(compound);
                w.writeBlock(record);
            });
    }

    BlockLoader mCompound{kSaveBlockCompound,
                          [](IZKStreamReader& r, IZKGameDataLoaderRegistry& registry,
                             unsigned int fileVersion) { r.readAllBlocks(registry, fileVersion); }};
    // Reads only the first int of its payload and notes what was left in the block.
    std::vector<int> mFirstInts;
    std::vector<unsigned int> mRemaining;
    BlockLoader mRecorder{kSaveBlockEconomy,
                          [this](IZKStreamReader& r, IZKGameDataLoaderRegistry&, unsigned int)
                          {
                              mRemaining.push_back(r.getRemainingDataSize());
                              mFirstInts.push_back(r.readInt());
                          }};
    LoaderRegistry mRegistry;
};

TEST_F(BlockReadingTest, SkipsUnknownBlocksWithTheirChildrenAndShortLoadsEndAtTheBlockEnd)
{
    SaveBuffer buffer(compoundFile(3));
    ZKAStreamReader reader(buffer.stream());
    reader.readAllBlocks(mRegistry, 11);
    // Only the two blocks 6 outside the unknown block are read, each from its own start.
    EXPECT_EQ(mFirstInts, (std::vector<int>{100, 100}));
    // The remaining size counts to the loader's block end, not the stream's.
    EXPECT_EQ(mRemaining, (std::vector<unsigned int>{12, 12}));
    EXPECT_EQ(buffer.stream().tell(), buffer.stream().size());
    EXPECT_FALSE(reader.isCorrupt());

    reader.readAllBlocks(mRegistry, 11);
    EXPECT_EQ(mFirstInts.size(), 2u) << "a stream at its end holds no more blocks";
}

TEST_F(BlockReadingTest, ReadsAHeaderAsTypeVersionAndPayloadSize)
{
    SaveBuffer buffer(compoundFile(2));
    ZKAStreamReader reader(buffer.stream());
    IZKStreamReader::BlockHeader const header = reader.readBlockHeader();
    EXPECT_EQ(header.blockType, kSaveBlockCompound);
    EXPECT_EQ(header.version, 1u);
    EXPECT_EQ(header.payloadSize, 2u * 10 + 2 * 4 + 4 + 18);
}

struct DamagedCase
{
    char const* name;
    Bytes bytes;
};

TEST_F(BlockReadingTest, DamagedBlocksStopTheReadAndMarkTheDataCorrupt)
{
    DamagedCase const cases[] = {
        {"length below the version's 4 bytes", {0x00, 0x06, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01}},
        {"length beyond the stream", {0x00, 0x06, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0xAA}},
        {"child ending beyond its parent",
         {0x00, 0x01, 0x00, 0x00, 0x00, 0x0E, 0x00, 0x00, 0x00, 0x01, 0x00, 0x06, 0x00,
          0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0xAA, 0xAA}},
        {"header cut short", {0x00, 0x06, 0x00, 0x00, 0x00}},
    };
    for (DamagedCase const& c : cases)
    {
        mFirstInts.clear();
        SaveBuffer buffer(c.bytes);
        ZKAStreamReader reader(buffer.stream());
        reader.readAllBlocks(mRegistry, 11);
        EXPECT_TRUE(reader.isCorrupt()) << c.name;
        EXPECT_TRUE(mFirstInts.empty()) << c.name;
        EXPECT_LE(buffer.stream().tell(), buffer.stream().size()) << c.name;
    }
}

TEST(ZKAStreamReaderTest, CountsBeyondTheDataReadAsEmptyAndMarkTheDataCorrupt)
{
    DamagedCase const narrowCases[] = {
        {"count beyond the data", {0x00, 0x00, 0x00, 0x05, 0x61, 0x62}},
        {"huge count", {0xFF, 0xFF, 0xFF, 0xFF, 0x61}},
    };
    for (DamagedCase const& c : narrowCases)
    {
        SaveBuffer buffer(c.bytes);
        ZKAStreamReader reader(buffer.stream());
        ZKString text("stale");
        reader.readString(text);
        EXPECT_TRUE(text == "") << c.name;
        EXPECT_TRUE(reader.isCorrupt()) << c.name;
    }
    DamagedCase const wideCases[] = {
        {"count beyond the data", {0x00, 0x00, 0x00, 0x08, 0x00, 0x61}},
        {"odd count", {0x00, 0x00, 0x00, 0x03, 0x00, 0x61, 0x00}},
    };
    for (DamagedCase const& c : wideCases)
    {
        SaveBuffer buffer(c.bytes);
        ZKAStreamReader reader(buffer.stream());
        ZKUnicodeString units(u"stale");
        reader.readUnicodeString(units);
        EXPECT_TRUE(units == u"") << c.name;
        EXPECT_TRUE(reader.isCorrupt()) << c.name;
    }
}

TEST(ZKAStreamReaderTest, AValueCutShortReadsAsZeroAndMarksTheDataCorrupt)
{
    SaveBuffer buffer({0x12, 0x34});
    ZKAStreamReader reader(buffer.stream());
    EXPECT_EQ(reader.readUnsignedInt(), 0x12340000u);
    EXPECT_TRUE(reader.isCorrupt());
}
} // namespace
