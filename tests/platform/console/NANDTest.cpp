#include "console/NAND.h"

#include "platform/console/StandInFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class NANDTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mOldRoot = NANDStandInGetRoot();
        NANDStandInSetRoot(mStorage.path().string().c_str());
        ASSERT_EQ(NANDInit(), kNANDResultOk);
        char home[kNANDHomeDirCapacity];
        ASSERT_EQ(NANDGetHomeDir(home), kNANDResultOk);
        // Drops the leading slash, so that the home directory can be used as a path relative to
        // mStorage.
        mHome = std::string(home).substr(1);
    }
    void TearDown() override
    {
        NANDStandInClearFault();
        NANDStandInSetQuota(0x7FFFFFFF, 0x7FFFFFFF);
        // The folder still exists at this point, because members are destroyed only after
        // TearDown.
        NANDStandInSetRoot(mOldRoot.c_str());
    }

    // Returns the number of bytes written, or the code of the step that failed. A file that
    // already exists is accepted and written to.
    s32 writeFile(char const* path, std::string const& bytes)
    {
        s32 result = NANDCreate(path, 0x30, 0);
        if (result != kNANDResultOk && result != kNANDResultExists)
        {
            return result;
        }
        NANDFileInfo info{};
        if ((result = NANDOpen(path, &info, kNANDAccessReadWrite)) != kNANDResultOk)
        {
            return result;
        }
        result = NANDWrite(&info, bytes.data(), static_cast<u32>(bytes.size()));
        // Closed even when the write failed, so the file is not left open. The write's result is
        // what is returned.
        NANDClose(&info);
        return result;
    }

    StandInFolder mStorage;
    std::string mOldRoot;
    std::string mHome;
};

TEST_F(NANDTest, KeepsPathsInsideTheHomeDirectoryAndTmp)
{
    struct Case
    {
        char const* path;
        s32 result;
    };
    // Relative names land in the home directory, and the only absolute paths accepted here are
    // under /tmp. Names that are empty or have empty, single-dot or double-dot parts are refused.
    Case const cases[] = {
        {"save.dat", kNANDResultOk},         {"/tmp/save.dat", kNANDResultOk},
        {"../save.dat", kNANDResultInvalid}, {"/tmp/../etc", kNANDResultInvalid},
        {"/etc/passwd", kNANDResultInvalid}, {"/tmp//x", kNANDResultInvalid},
        {"./x", kNANDResultInvalid},         {"", kNANDResultInvalid},
    };
    for (Case const& c : cases)
    {
        EXPECT_EQ(NANDCreate(c.path, 0x30, 0), c.result) << c.path;
    }
    EXPECT_TRUE(mStorage.exists(mHome + "/save.dat"));
    EXPECT_TRUE(mStorage.exists("tmp/save.dat"));
    EXPECT_EQ(NANDCreate("save.dat", 0x30, 0), kNANDResultExists);
}

TEST_F(NANDTest, ReadsWritesSeeksAndTells)
{
    ASSERT_EQ(writeFile("a.bin", "0123456789"), 10);
    NANDFileInfo info{};
    ASSERT_EQ(NANDOpen("a.bin", &info, kNANDAccessRead), kNANDResultOk);
    char buffer[8] = {};
    // Four back from the end of ten bytes is position 6, so the read of 8 gets only the 4 bytes
    // that remain.
    EXPECT_EQ(NANDSeek(&info, -4, 2), 6);
    EXPECT_EQ(NANDRead(&info, buffer, 8), 4);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    u32 position = 0;
    u32 length = 0;
    EXPECT_EQ(NANDTell(&info, &position), kNANDResultOk);
    EXPECT_EQ(NANDGetLength(&info, &length), kNANDResultOk);
    EXPECT_EQ(position, 10u);
    EXPECT_EQ(length, 10u);
    EXPECT_EQ(NANDSeek(&info, -1, 0), kNANDResultInvalid);
    // The file was opened for reading only.
    EXPECT_EQ(NANDWrite(&info, buffer, 1), kNANDResultAccess);
    EXPECT_EQ(NANDClose(&info), kNANDResultOk);
    NANDStatus status{};
    EXPECT_EQ(NANDGetStatus("missing.bin", &status), kNANDResultNoSuchFile);
    EXPECT_EQ(NANDOpen("missing.bin", &info, kNANDAccessRead), kNANDResultNoSuchFile);
}

TEST_F(NANDTest, MoveReplacesTheTargetWhole)
{
    ASSERT_EQ(writeFile("save.dat", "old"), 3);
    ASSERT_EQ(writeFile("/tmp/save.dat", "new save"), 8);
    char home[kNANDHomeDirCapacity];
    NANDGetHomeDir(home);
    // The target is a directory, and the file keeps its own name inside it, replacing the
    // longer-lived save there.
    EXPECT_EQ(NANDMove("/tmp/save.dat", home), kNANDResultOk);
    EXPECT_EQ(mStorage.read(mHome + "/save.dat"), "new save");
    EXPECT_FALSE(mStorage.exists("tmp/save.dat"));
    EXPECT_EQ(NANDMove("/tmp/save.dat", home), kNANDResultNoSuchFile);
    EXPECT_EQ(NANDMove("save.dat", "/elsewhere"), kNANDResultInvalid);
    EXPECT_EQ(NANDDelete("save.dat"), kNANDResultOk);
    EXPECT_EQ(NANDDelete("save.dat"), kNANDResultNoSuchFile);
}

TEST_F(NANDTest, AnArmedFaultStrikesOneCallThenClears)
{
    // The number is how many calls pass first: the create succeeds and the delete after it fails.
    NANDStandInFailCall(1, kNANDResultCorrupt);
    EXPECT_EQ(NANDCreate("a.bin", 0x30, 0), kNANDResultOk);
    EXPECT_TRUE(NANDStandInFaultPending());
    EXPECT_EQ(NANDDelete("a.bin"), kNANDResultCorrupt);
    EXPECT_FALSE(NANDStandInFaultPending());
    EXPECT_TRUE(mStorage.exists(mHome + "/a.bin")) << "the failed call did nothing";
    EXPECT_EQ(NANDDelete("a.bin"), kNANDResultOk);
}

TEST_F(NANDTest, CheckAnswersAgainstTheQuota)
{
    u32 answer = 99;
    EXPECT_EQ(NANDCheck(10, 2, &answer), kNANDResultOk);
    EXPECT_EQ(answer, 0u);
    NANDStandInSetQuota(5, 1);
    EXPECT_EQ(NANDCheck(10, 1, &answer), kNANDResultOk);
    // The call itself succeeds, and the verdict comes through answer. Ten blocks exceed the quota
    // of 5, while one file still fits.
    EXPECT_EQ(answer, static_cast<u32>(kNANDCheckTooManyBlocks));
    EXPECT_EQ(NANDCheck(5, 2, &answer), kNANDResultOk);
    // Five blocks exactly fill the quota and are allowed, so only the second file is too many.
    EXPECT_EQ(answer, static_cast<u32>(kNANDCheckTooManyFiles));
}
} // namespace
