/*
 * Tests saving and loading through the hard drive file handles, with mStorage as the storage
 * behind them. A write handle fills a file under tmp/ in blocks of 32 bytes, and closing it pads
 * the last block with zeros and puts the result in mHome under the same name. A read handle keeps
 * its own logical position across reads and seeks. The later tests inject storage failures and
 * check that the previous save survives and that the first error is the one reported.
 */
#include "core/file/WiiHardDriveFileHandleSynchronous.h"
#include "core/file/FALHardDriveFileHandleFactoryWii.h"
#include "core/file/FileLayerTestSupport.h"

#include <memory>

namespace
{
class WiiHardDriveFileHandleSynchronousTest : public FileLayerTest
{
protected:
    // The new handle is made before reset() deletes the one that file held. A failed open leaves
    // handle null, so file ends up empty rather than keeping an old handle.
    eFileError open(char16_t const* path, int flags, std::unique_ptr<IFALFileHandleSynchronous>& file)
    {
        IFALFileHandleSynchronous* handle = nullptr;
        eFileError const result = mFactory->createSynchronousFileHandle(path, flags, handle);
        file.reset(handle);
        return result;
    }
    // Writes the pieces through a write handle and closes it; the first failure, or success.
    eFileError save(char16_t const* path, std::initializer_list<std::string> pieces)
    {
        std::unique_ptr<IFALFileHandleSynchronous> file;
        eFileError result = open(path, 0x02, file);
        if (result != kFileErrorSuccess)
        {
            return result;
        }
        for (std::string const& piece : pieces)
        {
            unsigned long written = 0;
            if ((result = file->write(piece.data(), piece.size(), written)) != kFileErrorSuccess)
            {
                // Leaving here deletes the handle, which closes it as well; the caller gets the
                // write error, not the outcome of that close.
                return result;
            }
        }
        // Closed by hand because the final step of a save can fail and a destructor cannot return
        // that. The cast relies on the factory making handles of this type.
        return static_cast<WiiHardDriveFileHandleSynchronous&>(*file).close();
    }
    std::string read(IFALFileHandleSynchronous& file, unsigned long count)
    {
        std::string bytes(count, '\0');
        unsigned long got = 0;
        EXPECT_EQ(file.read(bytes.data(), count, got), kFileErrorSuccess);
        bytes.resize(got);
        return bytes;
    }
    unsigned long tell(IFALFileHandleSynchronous& file)
    {
        unsigned long position = 0;
        EXPECT_EQ(file.tell(position), kFileErrorSuccess);
        return position;
    }

    // Held by pointer so that a test can replace the factory between rounds.
    std::unique_ptr<FALHardDriveFileHandleFactoryWii> mFactory =
        std::make_unique<FALHardDriveFileHandleFactoryWii>();
};

TEST_F(WiiHardDriveFileHandleSynchronousTest, WritesWholeBlocksPaddedWithZeros)
{
    struct Case
    {
        std::initializer_list<std::string> pieces;
        std::string stored;
    };
    // 40 bytes are padded by 24 to 64. Three pieces of 10 share one block and get 2 zeros. An
    // exact 32 gets no extra block, and a save without writes still leaves an empty file.
    Case const cases[] = {
        {{std::string(40, 'a')}, std::string(40, 'a') + std::string(24, '\0')},
        {{"0123456789", "abcdefghij", "ABCDEFGHIJ"}, "0123456789abcdefghijABCDEFGHIJ" + std::string(2, '\0')},
        {{std::string(32, 'b')}, std::string(32, 'b')},
        {{}, ""},
    };
    for (Case const& c : cases)
    {
        // The cases reuse one name, so a shorter save also has to replace the longer one before it
        // completely.
        EXPECT_EQ(save(u"save.dat", c.pieces), kFileErrorSuccess);
        EXPECT_EQ(mStorage.read(mHome + "save.dat"), c.stored);
        EXPECT_FALSE(mStorage.exists("tmp/save.dat"));
    }
}

TEST_F(WiiHardDriveFileHandleSynchronousTest, LargeWritesAndReadsRoundTrip)
{
    std::string const bytes = pattern(200003);
    // The pieces are 5, 150000 and 49998 bytes, so the large writes start in the middle of a
    // block.
    EXPECT_EQ(save(u"big.dat", {bytes.substr(0, 5), bytes.substr(5, 150000), bytes.substr(150005)}),
              kFileErrorSuccess);
    std::string const stored = mStorage.read(mHome + "big.dat");
    EXPECT_EQ(stored.size() % 32, 0u);
    EXPECT_EQ(stored.substr(0, bytes.size()), bytes);

    std::unique_ptr<IFALFileHandleSynchronous> file;
    ASSERT_EQ(open(u"big.dat", 0x01, file), kFileErrorSuccess);
    EXPECT_EQ(read(*file, 3), bytes.substr(0, 3));
    EXPECT_EQ(read(*file, 131072), bytes.substr(3, 131072));
    // The padding became part of the file: 200003 bytes are stored as 200032, and from 131075 on a
    // reader gets 68957 bytes, the last 29 of them zeros.
    EXPECT_EQ(read(*file, 100000), stored.substr(131075));
}

TEST_F(WiiHardDriveFileHandleSynchronousTest, ConsecutiveReadsContinueWhereTheLastStopped)
{
    std::string const bytes = pattern(100);
    mStorage.write(mHome + "f.dat", bytes);
    std::unique_ptr<IFALFileHandleSynchronous> file;
    ASSERT_EQ(open(u"f.dat", 0x01, file), kFileErrorSuccess);
    EXPECT_EQ(read(*file, 10), bytes.substr(0, 10));
    EXPECT_EQ(read(*file, 30), bytes.substr(10, 30));
    // 10 + 30 bytes were delivered. Reading in blocks of 32 would put the storage further on, at a
    // multiple of 32.
    EXPECT_EQ(tell(*file), 40u) << "the position handed out, not the storage's";
}

TEST_F(WiiHardDriveFileHandleSynchronousTest, SeeksFromEachOriginKeepTheLogicalPosition)
{
    std::string const bytes = pattern(1000);
    mStorage.write(mHome + "f.dat", bytes);
    std::unique_ptr<IFALFileHandleSynchronous> file;
    ASSERT_EQ(open(u"f.dat", 0x01, file), kFileErrorSuccess);
    EXPECT_EQ(read(*file, 10), bytes.substr(0, 10));
    // The position runs 10 + 5 = 15, 19 after the read, 19 - 9 = 10, then 77 and 127. A relative
    // seek must start from these values, whatever the storage has already fetched.
    EXPECT_EQ(file->seek(5, 1), kFileErrorSuccess);
    EXPECT_EQ(tell(*file), 15u);
    EXPECT_EQ(read(*file, 4), bytes.substr(15, 4));
    EXPECT_EQ(file->seek(-9, 1), kFileErrorSuccess);
    EXPECT_EQ(read(*file, 4), bytes.substr(10, 4));
    EXPECT_EQ(file->seek(77, 0), kFileErrorSuccess);
    EXPECT_EQ(read(*file, 50), bytes.substr(77, 50));
    // Here an offset from the end is added to the length, 1000 - 3 = 997. The disc handle takes
    // the same distance as a positive number.
    EXPECT_EQ(file->seek(-3, 2), kFileErrorSuccess);
    EXPECT_EQ(tell(*file), 997u);
    EXPECT_EQ(read(*file, 10), bytes.substr(997));
    EXPECT_EQ(file->seek(0, 2), kFileErrorSuccess);
    EXPECT_EQ(read(*file, 10), "");
    EXPECT_EQ(file->seek(0, 5), kFileErrorInvalidUse);
    EXPECT_EQ(file->seek(-1, 0), kFileErrorInvalidUse);
    unsigned long size = 0;
    EXPECT_EQ(file->size(size), kFileErrorSuccess);
    EXPECT_EQ(size, 1000u);
}

TEST_F(WiiHardDriveFileHandleSynchronousTest, AWriteHandleIsNeitherReadNorSought)
{
    std::unique_ptr<IFALFileHandleSynchronous> file;
    ASSERT_EQ(open(u"w.dat", 0x20, file), kFileErrorSuccess);
    EXPECT_TRUE(mStorage.exists("tmp/w.dat")) << "a write goes to the temporary directory";
    unsigned long written = 0;
    // Three bytes do not fill a block, yet tell and size below must already count them, and
    // without the padding.
    EXPECT_EQ(file->write("abc", 3, written), kFileErrorSuccess);
    char buffer[4];
    unsigned long got = 9;
    EXPECT_EQ(file->read(buffer, 4, got), kFileErrorAccessDenied);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(file->seek(0, 0), kFileErrorInvalidUse);
    EXPECT_EQ(tell(*file), 3u);
    unsigned long size = 0;
    EXPECT_EQ(file->size(size), kFileErrorSuccess);
    EXPECT_EQ(size, 3u);
    file.reset();
    EXPECT_EQ(mStorage.read(mHome + "w.dat"), "abc" + std::string(29, '\0')) << "deleting closes";
}

TEST_F(WiiHardDriveFileHandleSynchronousTest, RefusesUnsupportedFlagsAndUnsafePaths)
{
    std::unique_ptr<IFALFileHandleSynchronous> file;
    EXPECT_EQ(open(u"f.dat", 0x04 | 0x01, file), kFileErrorAccessDenied);
    EXPECT_EQ(open(u"missing.dat", 0x01, file), kFileErrorFileNotFound);
    std::u16string const longName(300, u'a');
    EXPECT_EQ(open(longName.c_str(), 0x02, file), kFileErrorInvalidUse);
    // Refused for both writing and reading: a path that climbs out of its directory, an absolute
    // path elsewhere, and one that starts in /tmp and then climbs out of it.
    for (char16_t const* path : {u"../escape.dat", u"/etc/passwd", u"/tmp/../../x"})
    {
        EXPECT_EQ(open(path, 0x02, file), kFileErrorInvalidUse);
        EXPECT_EQ(open(path, 0x01, file), kFileErrorInvalidUse);
        EXPECT_EQ(file, nullptr);
    }
    IFALFileHandleAsynchronous* asynchronous = nullptr;
    EXPECT_EQ(mFactory->createAsynchronousFileHandle(u"f.dat", 0x01, asynchronous), kFileErrorUndetermined);
    EXPECT_EQ(mFactory->createDirectory(u"dir"), kFileErrorUndetermined);
}

TEST_F(WiiHardDriveFileHandleSynchronousTest, AStaleTemporaryFileIsReplacedNotWrittenOver)
{
    // Were the old file written over in place, its x bytes after the first block would remain and
    // the save would be 100 bytes long instead of 32.
    mStorage.write("tmp/save.dat", std::string(100, 'x'));
    EXPECT_EQ(save(u"save.dat", {"new"}), kFileErrorSuccess);
    EXPECT_EQ(mStorage.read(mHome + "save.dat"), "new" + std::string(29, '\0'));
}

// A failure at any storage call of a save leaves the last good save whole and is reported.
TEST_F(WiiHardDriveFileHandleSynchronousTest, AFailureAtAnyStepKeepsTheLastGoodSave)
{
    std::string const good = pattern(96);
    mStorage.write(mHome + "save.dat", good);
    std::string const next = pattern(70000);
    // 70000 % 32 is 16, so 16 zeros follow. The outer % 32 turns a padding of 32 into 0 when the
    // length is already a multiple.
    std::string const stored = next + std::string((32 - next.size() % 32) % 32, '\0');
    // Round n makes storage call n of a save fail, counting from 0. The loop has no limit of its
    // own: it ends with the first round in which the save finishes before its fault is reached.
    // Failed rounds may leave a temporary file behind, which the next round has to cope with.
    for (u32 step = 0;; ++step)
    {
        mFactory = std::make_unique<FALHardDriveFileHandleFactoryWii>();
        // Armed after the factory is built, so calls made while building it are not counted.
        NANDStandInFailCall(step, kNANDResultCorrupt);
        eFileError const result = save(u"save.dat", {next.substr(0, 17), next.substr(17)});
        // A fault still pending means that the save made too few calls to reach it. It is then
        // cleared so that it cannot hit a later call.
        bool const struck = !NANDStandInFaultPending();
        NANDStandInClearFault();
        if (!struck)
        {
            EXPECT_EQ(result, kFileErrorSuccess);
            EXPECT_EQ(mStorage.read(mHome + "save.dat"), stored);
            // Steps 0 to 8 must all have struck, so a save makes at least nine storage calls.
            EXPECT_GT(step, 8u) << "every step of open, write and close was tried";
            break;
        }
        EXPECT_NE(result, kFileErrorSuccess) << "step " << step;
        EXPECT_EQ(mStorage.read(mHome + "save.dat"), good) << "step " << step;
    }
}

TEST_F(WiiHardDriveFileHandleSynchronousTest, AFailedWriteRefusesTheRestAndKeepsTheTemporaryFile)
{
    mStorage.write(mHome + "save.dat", "good");
    std::unique_ptr<IFALFileHandleSynchronous> file;
    ASSERT_EQ(open(u"save.dat", 0x02, file), kFileErrorSuccess);
    // Armed after the open, so it hits the first storage call of the write. The 64 bytes are two
    // whole blocks and need not wait for more data.
    NANDStandInFailCall(0, kNANDResultMaxBlocks);
    std::string const bytes(64, 'n');
    unsigned long written = 9;
    EXPECT_EQ(file->write(bytes.data(), 64, written), kFileErrorOutOfSpace);
    EXPECT_EQ(written, 0u);
    // The handle remembers its first error. Later writes and repeated closes return that error
    // instead of trying again, since a close that went ahead would replace the good save with an
    // incomplete one.
    EXPECT_EQ(file->write(bytes.data(), 64, written), kFileErrorOutOfSpace);
    auto& handle = static_cast<WiiHardDriveFileHandleSynchronous&>(*file);
    EXPECT_EQ(handle.close(), kFileErrorOutOfSpace);
    EXPECT_EQ(handle.close(), kFileErrorOutOfSpace);
    EXPECT_EQ(mStorage.read(mHome + "save.dat"), "good");
    EXPECT_TRUE(mStorage.exists("tmp/save.dat"));
}
} // namespace
