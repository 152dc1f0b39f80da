/*
 * Exercises the file handles that FALFileHandleFactoryWii makes, against generated files on a
 * simulated disc. The synchronous handle fetches the disc in windows of up to 128000 bytes and
 * serves its reads from them, while mOpticalDisc records length and offset of the disc reads. The
 * tests move one logical position through reads and seeks and check that a refused seek or a
 * failed read leaves it where it was. The others cover what the factory refuses, the asynchronous
 * whole-file handle and the short read that probes the drive.
 */
#include "core/file/FALFileHandleFactoryWii.h"
#include "core/file/FileLayerTestSupport.h"

#include <memory>
#include <utility>
#include <vector>

namespace
{
class WiiFileHandleSynchronousTest : public FileLayerTest
{
protected:
    // The caller owns the handle. A failed open is reported but does not end the test, because
    // ASSERT macros cannot be used in a function that returns a value, so a caller may still get
    // null.
    std::unique_ptr<IFALFileHandleSynchronous> open(char16_t const* path)
    {
        IFALFileHandleSynchronous* handle = nullptr;
        EXPECT_EQ(mFactory.createSynchronousFileHandle(path, 0x01 | 0x40, handle), kFileErrorSuccess);
        return std::unique_ptr<IFALFileHandleSynchronous>(handle);
    }
    // Cuts the string to the count the handle reports, so a comparison also catches a read that is
    // too short or too long.
    std::string read(IFALFileHandleSynchronous& file, unsigned long count)
    {
        std::string bytes(count, '\0');
        unsigned long got = 0;
        EXPECT_EQ(file.read(bytes.data(), count, got), kFileErrorSuccess);
        bytes.resize(got);
        return bytes;
    }

    FALFileHandleFactoryWii mFactory{0};
};

using Reads = std::vector<std::pair<unsigned long, unsigned long>>;

TEST_F(WiiFileHandleSynchronousTest, ReadsAWholeFileInWindows)
{
    // The last window holds 300001 - 256000 = 44001 bytes, and its disc read is rounded up to the
    // next multiple of 32, which is 44032. The handle still delivers 300001 bytes, not the rounded
    // amount.
    std::string const bytes = pattern(300001);
    mDisc.write("data/big.bin", bytes);
    auto file = open(u"Data/BIG.bin");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(read(*file, 400000), bytes);
    EXPECT_EQ(mOpticalDisc.reads, (Reads{{128000, 0}, {128000, 128000}, {44032, 256000}}));
    // A read at the end of the file succeeds with no bytes; it is not an error.
    EXPECT_EQ(read(*file, 1), "");
    unsigned long size = 0;
    EXPECT_EQ(file->size(size), kFileErrorSuccess);
    EXPECT_EQ(size, 300001u);
}

TEST_F(WiiFileHandleSynchronousTest, SmallReadsCostOneDiscReadPerWindow)
{
    // 1048576 / 128000 is a little over 8, hence nine windows. The count is reset after the open,
    // so it covers the reads alone.
    std::string const bytes = pattern(1 << 20);
    mDisc.write("mega.bin", bytes);
    auto file = open(u"mega.bin");
    DVDStandInResetReadCount();
    std::string collected;
    for (unsigned long i = 0; i < bytes.size() / 4; ++i)
    {
        collected += read(*file, 4);
    }
    EXPECT_EQ(collected, bytes);
    EXPECT_EQ(DVDStandInGetReadCount(), 9u) << "1 MiB spans nine windows of 128000 bytes";
}

TEST_F(WiiFileHandleSynchronousTest, SeeksReachTheRightWindow)
{
    std::string const bytes = pattern(300001);
    mDisc.write("big.bin", bytes);
    auto file = open(u"big.bin");
    EXPECT_EQ(read(*file, 128000), bytes.substr(0, 128000));
    EXPECT_EQ(file->seek(0, 0), kFileErrorSuccess);
    EXPECT_EQ(read(*file, 16), bytes.substr(0, 16)) << "the window is read anew";

    EXPECT_EQ(file->seek(128000, 0), kFileErrorSuccess);
    EXPECT_EQ(read(*file, 16), bytes.substr(128000, 16));
    // The position is 128016 after the last read, so going back 32 gives 127984, which lies in the
    // window before.
    EXPECT_EQ(file->seek(-32, 1), kFileErrorSuccess);
    EXPECT_EQ(read(*file, 16), bytes.substr(127984, 16)) << "back across a window edge";
    // From origin 2 the offset counts backwards from the end: 5 gives 299996, and the read of 10
    // then gets the 5 bytes that are left.
    EXPECT_EQ(file->seek(5, 2), kFileErrorSuccess);
    unsigned long position = 0;
    file->tell(position);
    EXPECT_EQ(position, 300001u - 5);
    EXPECT_EQ(read(*file, 10), bytes.substr(299996));
}

TEST_F(WiiFileHandleSynchronousTest, RefusesBadSeeksAndChangesNothing)
{
    mDisc.write("small.bin", pattern(100));
    auto file = open(u"small.bin");
    ASSERT_EQ(file->seek(10, 0), kFileErrorSuccess);
    struct Case
    {
        int offset;
        int origin;
    };
    // With position 10 and length 100 these aim at -1, 101, 10 - 11 = -1, 10 + 91 = 101, 100 - 101
    // = -1 and 100 + 1 = 101; the last has an unknown origin.
    Case const cases[] = {{-1, 0}, {101, 0}, {-11, 1}, {91, 1}, {101, 2}, {-1, 2}, {0, 3}};
    for (Case const& c : cases)
    {
        EXPECT_EQ(file->seek(c.offset, c.origin), kFileErrorInvalidUse) << c.offset << " from " << c.origin;
    }
    unsigned long position = 0;
    file->tell(position);
    EXPECT_EQ(position, 10u);
    EXPECT_EQ(file->seek(0, 2), kFileErrorSuccess);
    EXPECT_EQ(file->seek(100, 0), kFileErrorSuccess) << "the length itself is allowed";
}

TEST_F(WiiFileHandleSynchronousTest, AFailedWindowReadDeliversNothingAndKeepsThePlace)
{
    std::string const bytes = pattern(200000);
    mDisc.write("f.bin", bytes);
    auto file = open(u"f.bin");
    EXPECT_EQ(read(*file, 10), bytes.substr(0, 10));
    mOpticalDisc.failReads = true;
    // Bytes 10 to 128019 cross the window edge at 128000, so the request needs a disc read, which
    // fails. The count must then be 0 even for the part before the edge, and the position must
    // stay at 10 for the retry to match.
    char buffer[128010];
    unsigned long got = 99;
    EXPECT_EQ(file->read(buffer, sizeof(buffer), got), kFileErrorUndetermined);
    EXPECT_EQ(got, 0u);
    mOpticalDisc.failReads = false;
    EXPECT_EQ(read(*file, 128010), bytes.substr(10, 128010));
}

TEST_F(WiiFileHandleSynchronousTest, OpensReadOnlyAndOnlyExistingFiles)
{
    mDisc.write("f.bin", "x");
    // 0x03 contains the read flag 0x01 and is refused all the same: one unsupported bit is enough.
    for (int const flags : {0x02, 0x04, 0x20, 0x03})
    {
        IFALFileHandleSynchronous* handle = nullptr;
        EXPECT_EQ(mFactory.createSynchronousFileHandle(u"f.bin", flags, handle), kFileErrorAccessDenied)
            << flags;
        EXPECT_EQ(handle, nullptr);
    }
    IFALFileHandleSynchronous* handle = nullptr;
    EXPECT_EQ(mFactory.createSynchronousFileHandle(u"missing.bin", 0x01, handle), kFileErrorFileNotFound);
    EXPECT_EQ(handle, nullptr);
    auto file = open(u"f.bin");
    unsigned long written = 7;
    EXPECT_EQ(file->write("y", 1, written), kFileErrorAccessDenied);
    EXPECT_EQ(written, 0u);

    FALFileHandleFactoryWii otherDrive(1);
    // An address that is neither null nor a handle serves as a marker and is never dereferenced.
    // It shows that this refusal does not write to the output at all.
    handle = reinterpret_cast<IFALFileHandleSynchronous*>(&otherDrive);
    EXPECT_EQ(otherDrive.createSynchronousFileHandle(u"f.bin", 0x01, handle), kFileErrorUndetermined);
    EXPECT_EQ(handle, reinterpret_cast<IFALFileHandleSynchronous*>(&otherDrive)) << "left untouched";
}

TEST_F(WiiFileHandleSynchronousTest, RefusesAPathTooLongForTheBuffer)
{
    std::u16string const longName(300, u'a');
    IFALFileHandleSynchronous* handle = nullptr;
    EXPECT_EQ(mFactory.createSynchronousFileHandle(longName.c_str(), 0x01, handle), kFileErrorInvalidUse);
    EXPECT_EQ(handle, nullptr);
}

TEST_F(WiiFileHandleSynchronousTest, AsynchronousHandleReadsTheWholeFile)
{
    std::string const bytes = pattern(1000);
    mDisc.write("whole.bin", bytes);
    IFALFileHandleAsynchronous* handle = nullptr;
    ASSERT_EQ(mFactory.createAsynchronousFileHandle(u"whole.bin", 0x01, handle), kFileErrorSuccess);
    std::unique_ptr<IFALFileHandleAsynchronous> file(handle);
    EXPECT_EQ(file->size(), 1000u);
    // 1024 is 1000 rounded up to a multiple of 32. The 24 bytes after the file's end are not
    // compared.
    std::string buffer(1024, '\0');
    EXPECT_EQ(file->read(buffer.data(), 1024), 2);
    EXPECT_EQ(file->isOperationCompleted(), 1);
    EXPECT_EQ(buffer.substr(0, 1000), bytes);
    EXPECT_EQ(file->seek(0, 0), kFileErrorUndetermined);
    EXPECT_EQ(mFactory.createAsynchronousFileHandle(u"whole.bin", 0x20, handle), kFileErrorAccessDenied);
}

TEST_F(WiiFileHandleSynchronousTest, TheDriveTestReadsTheFirstBlockWithoutWaiting)
{
    mDisc.write("video.bin", pattern(100));
    mFactory.beginTestDriveAccessibility(u"VIDEO.bin");
    EXPECT_EQ(mOpticalDisc.reads, (Reads{{32, 0}}));
    EXPECT_FALSE(mOpticalDisc.lastReadWaited);
    mFactory.endTestDriveAccessibility();
    // A second end without a begin must do no harm and start no further read.
    mFactory.endTestDriveAccessibility();
    EXPECT_EQ(mOpticalDisc.reads.size(), 1u);
}
} // namespace
