/*
 * Checks that an asynchronous file passes calls on to its handle and owns that handle. The
 * scripted handle gives fixed answers, so each expected value can be traced to one override.
 * Closing, or destroying the file, deletes the handle, and later calls on a closed file get
 * fallback answers.
 */
#include "core/file/ZKUAsynchronousFile.h"
#include "core/file/IFALFileHandleAsynchronous.h"

#include <gtest/gtest.h>

namespace
{
// Answers every operation with fixed values and records its own deletion.
class ScriptedAsyncHandle : public IFALFileHandleAsynchronous
{
public:
    explicit ScriptedAsyncHandle(bool& deleted) : mDeleted(deleted) {}
    ~ScriptedAsyncHandle() override { mDeleted = true; }
    bool isValid() const override { return true; }
    eFileError read(void*, unsigned long) override { return static_cast<eFileError>(2); }
    eFileError write(void const*, unsigned long) override { return kFileErrorUndetermined; }
    eFileError seek(int, int) override { return kFileErrorSuccess; }
    eFileError tell() override { return kFileErrorFileNotFound; }
    unsigned long size() override { return 4096; }
    int isOperationCompleted() override { return 1; }

private:
    // A reference to the test's own flag, so that the deletion can still be seen once the handle
    // is gone. The flag must outlive the handle.
    bool& mDeleted;
};

TEST(ZKUAsynchronousFileTest, ForwardsToTheHandleAndAnswersNothingOnceClosed)
{
    bool deleted = false;
    ZKUAsynchronousFile file(new ScriptedAsyncHandle(deleted));
    char bytes[8];
    EXPECT_TRUE(file.isValid());
    EXPECT_EQ(file.read(bytes, 8), 2);
    EXPECT_TRUE(file.seek(4, IZKUAsynchronousFile::kSeekCurrent));
    // The handle's result is handed on as a plain number, so kFileErrorFileNotFound arrives here
    // as position 3.
    EXPECT_EQ(file.tell(), 3u);
    EXPECT_EQ(file.size(), 4096u);
    EXPECT_EQ(file.isOperationCompleted(), 1);

    file.close();
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(file.isValid());
    EXPECT_EQ(file.read(bytes, 8), kFileErrorUndetermined);
    EXPECT_FALSE(file.seek(0, IZKUAsynchronousFile::kSeekStart));
    EXPECT_EQ(file.tell(), 0u);
    EXPECT_EQ(file.size(), 0u);
    EXPECT_EQ(file.isOperationCompleted(), 0) << "a file without a handle never completes";
}

TEST(ZKUAsynchronousFileTest, TheDestructorClosesTheHandle)
{
    bool deleted = false;
    {
        ZKUAsynchronousFile file(new ScriptedAsyncHandle(deleted));
    }
    EXPECT_TRUE(deleted);
}
} // namespace
