/*
 * Runs the DVD calls against a host folder that stands in for a disc: finding names, reading,
 * listing and status. Each test builds its own folder, makes it the disc root before the body
 * runs, and puts the former root back afterwards. The root and both statuses are set through free
 * functions and outlive a single call, so a test that changes one relies on the teardown to undo
 * it.
 */
#include "console/DVD.h"

#include "platform/console/StandInFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
class DVDTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mOldRoot = DVDStandInGetRoot();
        mDisc.write("Data/Config.XML", "config");
        mDisc.write("Data/b.xml", "b");
        mDisc.write("Data/Sub/x.bin", "x");
        mDisc.write("outside.txt", "root file");
        // Joining an empty name makes the root end in a separator.
        DVDStandInSetRoot((mDisc.path() / "").string().c_str());
    }
    void TearDown() override
    {
        // This runs before the fixture's members are destroyed, so the root no longer points into
        // mDisc when the folder object goes.
        DVDStandInSetRoot(mOldRoot.c_str());
        DVDStandInSetDriveStatus(kDVDStateIdle);
        DVDStandInSetCommandBlockStatus(kDVDStateIdle);
    }

    StandInFolder mDisc;
    std::string mOldRoot;
};

TEST_F(DVDTest, FindsNamesWhateverTheirCase)
{
    struct Case
    {
        char const* path;
        bool found;
    };
    // outside.txt does exist beside Data, so the miss for data/../outside.txt shows that the dots
    // are refused, not that the file is absent.
    Case const cases[] = {
        {"data/config.xml", true},   {"/DATA/CONFIG.xml", true},     {"Data/Sub/X.BIN", true},
        {"data/missing.xml", false}, {"data/../outside.txt", false}, {"../outside.txt", false},
    };
    for (Case const& c : cases)
    {
        EXPECT_EQ(DVDConvertPathToEntrynum(c.path) != -1, c.found) << c.path;
    }
    EXPECT_EQ(DVDConvertPathToEntrynum("data/config.xml"), DVDConvertPathToEntrynum("DATA/Config.XML"));
}

TEST_F(DVDTest, TellsWhetherTheRootCanBeRead)
{
    EXPECT_TRUE(DVDStandInRootIsReadable());
    DVDStandInSetRoot((mDisc.path() / "missing").string().c_str());
    EXPECT_FALSE(DVDStandInRootIsReadable());
    DVDStandInSetRoot((mDisc.path() / "outside.txt").string().c_str());
    EXPECT_FALSE(DVDStandInRootIsReadable()) << "a file is no disc";
}

TEST_F(DVDTest, ReadsPadPastTheEndWithZerosAndCount)
{
    DVDFileInfo info{};
    ASSERT_TRUE(DVDOpen("data/CONFIG.xml", &info));
    EXPECT_EQ(info.length, 6u);
    // Reset after the open, so the count of 1 below belongs to the read alone.
    DVDStandInResetReadCount();
    char buffer[32];
    // A non-zero fill proves that the zeros at 6 and 31 were written by the read.
    std::memset(buffer, 'z', sizeof(buffer));
    EXPECT_TRUE(DVDReadAsyncPrio(&info, buffer, 32, 0, nullptr, 2));
    EXPECT_EQ(std::string(buffer, 6), "config");
    EXPECT_EQ(buffer[6], 0);
    EXPECT_EQ(buffer[31], 0);
    EXPECT_EQ(DVDStandInGetReadCount(), 1u);
    EXPECT_EQ(DVDGetCommandBlockStatus(&info), kDVDStateIdle);
    EXPECT_TRUE(DVDClose(&info));
    EXPECT_FALSE(DVDOpen("data", &info)) << "a directory is no file";
}

TEST_F(DVDTest, ListsADirectoryInNameOrder)
{
    DVDDir dir{};
    ASSERT_TRUE(DVDOpenDir("DATA", &dir));
    std::vector<std::string> names;
    std::vector<int> directories;
    DVDDirEntry entry{};
    while (DVDReadDir(&dir, &entry))
    {
        names.emplace_back(entry.name);
        directories.push_back(entry.isDir);
    }
    EXPECT_TRUE(DVDCloseDir(&dir));
    // The order goes by character code: 'S' (0x53) sorts before 'b' (0x62), where an order
    // ignoring case would put b.xml ahead of Sub.
    EXPECT_EQ(names, (std::vector<std::string>{"Config.XML", "Sub", "b.xml"}));
    EXPECT_EQ(directories, (std::vector<int>{0, 1, 0}));
    EXPECT_FALSE(DVDOpenDir("data/config.xml", &dir));
}

TEST_F(DVDTest, TestsSetTheDriveAndCommandStates)
{
    EXPECT_EQ(DVDGetDriveStatus(), kDVDStateIdle);
    DVDStandInSetDriveStatus(kDVDStateNoDisc);
    EXPECT_EQ(DVDGetDriveStatus(), kDVDStateNoDisc);

    DVDFileInfo info{};
    // The drive still reports no disc here, and the open must succeed all the same.
    ASSERT_TRUE(DVDOpen("data/b.xml", &info));
    DVDStandInSetCommandBlockStatus(kDVDStateBusy);
    char buffer[32];
    DVDReadAsyncPrio(&info, buffer, 32, 0, nullptr, 2);
    EXPECT_EQ(DVDGetCommandBlockStatus(&info), kDVDStateBusy);
    DVDClose(&info);
}
} // namespace
