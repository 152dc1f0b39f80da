/*
 * Feeds the package reader damaged packages, broken compressed members, bad extraction requests
 * and directory queries. Damage is done to a good package at offsets given by QVPackageFormat, and
 * the in-memory layer serves the result. A broken directory must stop the mount, while a broken
 * compressed member shows when that file is opened, as the null file. The last two tests drive a
 * QVPackageFileReader directly, in the order load, load directories, query.
 */
#include "core/file/QVPackageFileReader.h"
#include "core/file/PackageTestSupport.h"

#include <zlib.h>

#include <functional>

namespace
{
constexpr char const* kDamaged = "Package directory does not fit the package.";
constexpr char const* kInflateFailed = "Failed to inflate compressed file content.";

class QVPackageFileReaderTest : public PackageTest
{
protected:
    // Two types, a plain member and a zlib member.
    static Bytes goodPackage()
    {
        // The order fixes the entry numbers the tests rely on: Config/a.xml is entry 0,
        // Textures/b.tex entry 1.
        QVPackageFileWriter writer;
        EXPECT_TRUE(writer.addFile("Config/a.xml", bytesOf("<a />"), false, {"xml"}));
        EXPECT_TRUE(writer.addFile("Textures/b.tex", compressible(5000), true, {"texture"}));
        return writer.write();
    }
};

TEST_F(QVPackageFileReaderTest, ADamagedPackageIsNeverMounted)
{
    struct Case
    {
        char const* what;
        std::function<void(Bytes&)> damage;
    };
    // The first cases shorten the package; the others point the directory beyond it or fill a name
    // field so that no terminating zero is left. The large numbers also test the arithmetic:
    // 0x10000000 entries take more than 2^32 bytes, so a size worked out in 32 bits would wrap and
    // could look small.
    Case const cases[] = {
        {"empty", [](Bytes& p) { p.clear(); }},
        {"header cut", [](Bytes& p) { p.resize(F::kHeaderSize - 1); }},
        {"type directory cut", [](Bytes& p) { p.resize(F::kHeaderSize + F::kTypeEntrySize); }},
        {"file directory cut", [](Bytes& p) { p.resize(fileEntry(p, 1) + 100); }},
        {"data area cut", [](Bytes& p) { p.resize(p.size() - 1); }},
        {"type count too large", [](Bytes& p) { set32(p, F::kHeaderTypeCount, 0xFFFFFFFF); }},
        {"file count too large", [](Bytes& p) { set32(p, F::kHeaderFileCount, 0x10000000); }},
        {"data offset past the end",
         [](Bytes& p) { set32(p, fileEntry(p, 0) + F::kFileDataOffset, 0xFFFFFFF0); }},
        {"stored size past the end",
         [](Bytes& p) { set32(p, fileEntry(p, 1) + F::kFileStoredSize, 0xFFFFFFFF); }},
        {"path without its zero",
         [](Bytes& p) { std::fill_n(p.begin() + fileEntry(p, 0) + F::kFilePath, F::kFilePathSize, 'a'); }},
        {"type name without its zero",
         [](Bytes& p) { std::fill_n(p.begin() + F::kHeaderSize + F::kTypeName, F::kTypeNameSize, 't'); }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case damages a fresh package. makeDrive() is used because mount() expects the mount
        // to succeed.
        Bytes package = goodPackage();
        c.damage(package);
        ZKAMemoryMappedDPackDrive* drive = makeDrive(package);
        EXPECT_EQ(drive->mountDrive(mFileSystem), ZKAMemoryMappedDPackDrive::kStateFailed);
        EXPECT_STREQ(drive->getReader()->getLastError().c_str(), kDamaged);
        // A drive that failed to mount must answer as if it held no files, both directly and
        // through the file system.
        EXPECT_FALSE(drive->fileExists(ZKUnicodeString(u"Config/a.xml")));
        EXPECT_EQ(open(*drive, u"Config/a.xml"), "<null>");
        EXPECT_FALSE(mFileSystem.fileExists(ZKUnicodeString(u"Config/a.xml")));
    }
}

TEST_F(QVPackageFileReaderTest, ADamagedCompressedMemberOpensAsTheNullFile)
{
    unsigned int const zlibEntry = 1;
    struct Case
    {
        char const* what;
        std::function<void(Bytes&)> damage;
    };
    // The directory still fits the package here, so mounting works and inflating fails. An
    // unpacked size of 4000 leaves too little room for the 5000 bytes, and the text "<a />" marked
    // as zlib has no valid stream header.
    Case const cases[] = {
        {"stream bytes changed",
         [](Bytes& p)
         {
             // The data area starts where a third file entry would.
             std::size_t const start =
                 fileEntry(p, 2) + ZKUBigEndian::read32(&p[fileEntry(p, 1) + F::kFileDataOffset]);
             // The low four bits of a zlib stream's first byte are 8 for deflate; the flip makes
             // them 7, which inflate rejects.
             p[start] ^= 0xFF;
         }},
        {"unpacked size too small",
         [&](Bytes& p) { set32(p, fileEntry(p, zlibEntry) + F::kFileUnpackedSize, 4000); }},
        {"stored size short of the stream's end",
         [&](Bytes& p)
         {
             // With half the stored bytes the input runs out before the stream's end.
             std::size_t const field = fileEntry(p, zlibEntry) + F::kFileStoredSize;
             set32(p, field, ZKUBigEndian::read32(&p[field]) / 2);
         }},
        {"member not compressed at all",
         [&](Bytes& p) { set32(p, fileEntry(p, 0) + F::kFileCompression, F::kCompressionZlib); }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        Bytes package = goodPackage();
        c.damage(package);
        ZKAMemoryMappedDPackDrive* drive = mount(package);
        // The last case damages entry 0 rather than entry 1, so that file is opened instead; the
        // text must match the table's.
        char16_t const* name =
            std::string(c.what) == "member not compressed at all" ? u"Config/a.xml" : u"Textures/b.tex";
        EXPECT_EQ(open(*drive, name), "<null>");
        EXPECT_STREQ(drive->getReader()->getLastError().c_str(), kInflateFailed);
    }
}

TEST_F(QVPackageFileReaderTest, AStreamNeedingADictionaryFails)
{
    Bytes const content = bytesOf("zebra zebra zebra panda panda");
    Bytes stream(256);
    z_stream deflater{};
    ASSERT_EQ(deflateInit(&deflater, Z_BEST_COMPRESSION), Z_OK);
    Bytes const dictionary = bytesOf("zebra panda");
    // A preset dictionary has to be set before the first deflate() call. The stream header then
    // records it, and inflate() stops with Z_NEED_DICT until the same dictionary is supplied.
    ASSERT_EQ(deflateSetDictionary(&deflater, dictionary.data(), static_cast<uInt>(dictionary.size())), Z_OK);
    deflater.next_in = const_cast<unsigned char*>(content.data());
    deflater.avail_in = static_cast<uInt>(content.size());
    deflater.next_out = stream.data();
    deflater.avail_out = static_cast<uInt>(stream.size());
    ASSERT_EQ(deflate(&deflater, Z_FINISH), Z_STREAM_END);
    stream.resize(deflater.total_out);
    deflateEnd(&deflater);

    QVPackageFileWriter writer;
    // The finished stream is stored as it is, and the entry is then marked as zlib with the true
    // unpacked size of 29, leaving the dictionary as the sole reason to fail.
    ASSERT_TRUE(writer.addFile("dict.txt", stream, false));
    Bytes package = writer.write();
    set32(package, fileEntry(package, 0) + F::kFileCompression, F::kCompressionZlib);
    set32(package, fileEntry(package, 0) + F::kFileUnpackedSize, static_cast<unsigned int>(content.size()));
    ZKAMemoryMappedDPackDrive* drive = mount(package);
    EXPECT_EQ(open(*drive, u"dict.txt"), "<null>");
    EXPECT_STREQ(drive->getReader()->getLastError().c_str(), kInflateFailed);
}

TEST_F(QVPackageFileReaderTest, ExtractionRefusesBadRequestsWithTheirTexts)
{
    mLayer.files[u"p.pkg"] = goodPackage();
    QVPackageFileReader reader(&mLayer);
    ASSERT_TRUE(reader.LoadFromFAL(u"p.pkg"));
    ASSERT_EQ(reader.IsLoaded(), 1);
    ASSERT_TRUE(reader.LoadDirectories());

    // The ones make it visible at the end that the part of the buffer after the content is
    // cleared.
    unsigned char buffer[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    auto const read = ZKUFileMode::kAccessRead;
    auto const binary = ZKUFileMode::kOpenBinary;
    struct Case
    {
        char16_t const* path;
        ZKUFileMode::eAccessMode access;
        unsigned char* buffer;
        unsigned int length;
        char const* error;
    };
    // Each row has one thing wrong. The length 4 is refused because the content "<a />" has 5
    // bytes; a longer buffer is fine.
    Case const cases[] = {
        {u"Config/a.xml", ZKUFileMode::kAccessCreate, buffer, 8,
         "Only read access mode is supported in Pmr game."},
        {nullptr, read, buffer, 8, "Cannot extract file with invalid filename or invalid output buffer."},
        {u"Config/a.xml", read, nullptr, 8,
         "Cannot extract file with invalid filename or invalid output buffer."},
        {u"Config/a.xml", read, buffer, 0,
         "Cannot extract file with invalid filename or invalid output buffer."},
        {u"Config/a.xml", read, buffer, 4,
         "Cannot extract file with invalid filename or invalid output buffer."},
        {u"Config/b.xml", read, buffer, 8, "Requested file does not exist in this package."},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.error);
        EXPECT_FALSE(reader.GetFileFromFAL(c.path, c.access, binary, c.buffer, c.length));
        EXPECT_STREQ(reader.getLastError().c_str(), c.error);
    }
    EXPECT_TRUE(reader.GetFileFromFAL(u"Config/a.xml", read, binary, buffer, 8));
    EXPECT_EQ(std::string(buffer, buffer + 8), std::string("<a />\0\0\0", 8)) << "the rest is cleared";
}

TEST_F(QVPackageFileReaderTest, DirectoryQueries)
{
    mLayer.files[u"p.pkg"] = goodPackage();
    QVPackageFileReader reader(&mLayer);
    ASSERT_TRUE(reader.LoadFromFAL(u"p.pkg"));
    ASSERT_TRUE(reader.LoadDirectories());

    EXPECT_EQ(reader.GetDecompressedFileSize("Textures/b.tex"), 5000u);
    EXPECT_EQ(reader.GetDecompressedFileSize("Config/a.xml"), 5u);
    EXPECT_EQ(reader.GetDecompressedFileSize("config/A.XML"), 5u) << "letter case does not count";
    EXPECT_EQ(reader.GetDecompressedFileSize("nothing"), 0u);
    QVPackageFileReader::FileDirectoryEntry entry{};
    ASSERT_TRUE(reader.GetFileDirectoryEntry("Textures/b.tex", entry));
    EXPECT_EQ(entry.compression, 1u);
    EXPECT_LT(entry.storedSize, 5000u);
    ZKString type;
    // Type ids count from 1 in the order the types were added, so 2 is "texture" and 3 does not
    // exist.
    EXPECT_TRUE(reader.GetResourceTypeStringFromID(2, type));
    EXPECT_EQ(type, ZKString("texture"));
    EXPECT_FALSE(reader.GetResourceTypeStringFromID(3, type));

    ZKStaticString<256> name;
    std::vector<std::string> names;
    // SetupFileLoading() starts the walk at the first entry; after the last one there is no
    // current file, so asking for a name fails.
    for (reader.SetupFileLoading(); reader.HasMoreFiles(); reader.MoveToNextFile())
    {
        ASSERT_TRUE(reader.GetCurrentFileName(name));
        names.emplace_back(name.c_str());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Config/a.xml", "Textures/b.tex"}));
    EXPECT_FALSE(reader.GetCurrentFileName(name));
}
} // namespace
