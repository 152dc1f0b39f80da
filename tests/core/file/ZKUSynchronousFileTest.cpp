#include "core/file/ZKUSynchronousFile.h"
#include "core/file/IFALFileHandleSynchronous.h"
#include "core/file/ZKUSynchronousFileFactory.h"
#include "core/file/ZKUSynchronousFileNull.h"

#include <gtest/gtest.h>

namespace
{
// Answers every operation with the result it is given and records its own deletion.
class ScriptedHandle : public IFALFileHandleSynchronous
{
public:
    ScriptedHandle(eFileError result, bool& deleted) : mResult(result), mDeleted(deleted) {}
    ~ScriptedHandle() override { mDeleted = true; }
    bool isValid() const override { return true; }
    eFileError read(void*, unsigned long count, unsigned long& got) override
    {
        // The comma operator stores the count first and then returns the result. Half the request
        // is reported, so a read of 8 gives 4 and shows that the handle's count is used, not the
        // requested one.
        return got = count / 2, mResult;
    }
    eFileError write(void const*, unsigned long count, unsigned long& written) override
    {
        return written = count, mResult;
    }
    eFileError seek(int, int) override { return mResult; }
    // The position is set even when the result is an error, so a file that ignored the error would
    // report 7.
    eFileError tell(unsigned long& position) override { return position = 7, mResult; }
    eFileError size(unsigned long& bytes) override { return bytes = 42, mResult; }

private:
    eFileError mResult;
    bool& mDeleted;
};

TEST(ZKUSynchronousFileTest, ForwardsToTheHandleAndDeletesItOnClose)
{
    bool deleted = false;
    ZKUSynchronousFile file(new ScriptedHandle(kFileErrorSuccess, deleted));
    char bytes[8] = {};
    EXPECT_TRUE(file.isValid());
    EXPECT_EQ(file.read(bytes, 8), 4u);
    EXPECT_EQ(file.write(bytes, 8), 8u);
    EXPECT_TRUE(file.seek(0, IZKUSynchronousFile::kSeekEnd));
    EXPECT_EQ(file.tell(), 7u);
    EXPECT_EQ(file.size(), 42u);
    file.close();
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(file.isValid());
    EXPECT_EQ(file.read(bytes, 8), 0u);
    EXPECT_FALSE(file.seek(0, IZKUSynchronousFile::kSeekStart));
}

TEST(ZKUSynchronousFileTest, AFailingHandleGivesNoPositionOrSize)
{
    bool deleted = false;
    {
        ZKUSynchronousFile file(new ScriptedHandle(kFileErrorBusy, deleted));
        EXPECT_FALSE(file.seek(0, IZKUSynchronousFile::kSeekStart));
        // The handle did supply 7 and 42, but with kFileErrorBusy both are discarded for 0.
        EXPECT_EQ(file.tell(), 0u);
        EXPECT_EQ(file.size(), 0u);
    }
    EXPECT_TRUE(deleted);
}

TEST(ZKUSynchronousFileTest, TheFactoryMakesTheNullFileWithoutAHandle)
{
    ZKUSynchronousFileFactory factory;
    IZKUSynchronousFile* file = factory.createZKUSynchronousFile(nullptr);
    // A null handle still yields a usable object, so the calls below need no null check.
    ASSERT_NE(dynamic_cast<ZKUSynchronousFileNull*>(file), nullptr);
    char byte = 0;
    EXPECT_FALSE(file->isValid());
    EXPECT_EQ(file->read(&byte, 1), 0u);
    EXPECT_EQ(file->write(&byte, 1), 0u);
    EXPECT_FALSE(file->seek(0, IZKUSynchronousFile::kSeekStart));
    EXPECT_EQ(file->tell() + file->size(), 0u);
    factory.destroyZKUSynchronousFile(file);
}
} // namespace
