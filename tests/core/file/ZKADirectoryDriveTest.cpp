/*
 * Runs ZKADirectoryDrive, which maps names to paths under one root folder, against fakes instead
 * of a real disc. The fixture owns the fakes and hands them to each drive it makes. A test first
 * sets the answers (openResults, folders, files), then acts through the drive, then reads what the
 * fakes recorded (opens, asked, seen, types). The records grow until the test ends, so a test that
 * counts opens in two phases has to clear them in between.
 */
#include "core/file/ZKADirectoryDrive.h"
#include "core/file/IFALFileHandleSynchronous.h"
#include "core/file/IZKFileAbstractionLayer.h"
#include "core/file/IZKFileUtilities.h"
#include "core/file/IZKFilenameAccepter.h"
#include "core/file/IZKUSynchronousFile.h"
#include "core/file/ZKUSynchronousFileFactory.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMessage.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// Reports success for each call but moves no bytes, so whether an open counts as good depends on
// the layer's result and not on any file content.
class FakeHandle : public IFALFileHandleSynchronous
{
public:
    bool isValid() const override { return true; }
    // The comma operator sets the count to 0 first and then yields the success code as the return
    // value.
    eFileError read(void*, unsigned long, unsigned long& got) override { return got = 0, kFileErrorSuccess; }
    eFileError write(void const*, unsigned long, unsigned long& written) override
    {
        return written = 0, kFileErrorSuccess;
    }
    eFileError seek(int, int) override { return kFileErrorSuccess; }
    eFileError tell(unsigned long& position) override { return position = 0, kFileErrorSuccess; }
};

// Opens answer from a queue of results (success when empty); every open and folder made is kept.
class FakeLayer : public IZKFileAbstractionLayer
{
public:
    eFileError openSynchronousFile(char16_t const* path, int flags, IFALFileHandleSynchronous*& out) override
    {
        opens.push_back({path, flags});
        // Results are used up from the front, one per open. With one kFileErrorPathNotFound
        // queued, the first open fails and the second succeeds, because the queue is then empty.
        eFileError const result = openResults.empty() ? kFileErrorSuccess : openResults.front();
        if (!openResults.empty())
        {
            openResults.erase(openResults.begin());
        }
        // A handle is set even when the result is a failure, so a drive has to judge the open by
        // the returned code and not by the pointer.
        out = new FakeHandle;
        return result;
    }
    eFileError openAsynchronousFile(char16_t const*, int, IFALFileHandleAsynchronous*&) override
    {
        return kFileErrorUndetermined;
    }
    // A folder can be made once its parent exists; "" and the root always exist.
    eFileError createDirectory(char16_t const* path) override
    {
        std::u16string const folder(path);
        // The parent is what stands before the last slash: "data/save/slot" gives "data/save".
        // Without a slash, rfind returns npos, min cuts that to the full length, and the parent
        // equals the folder itself, which the next check lets through.
        std::u16string const parent = folder.substr(0, std::min(folder.rfind(u'/'), folder.size()));
        if (parent != folder && !folders.contains(parent))
        {
            return kFileErrorPathNotFound;
        }
        folders.insert(folder);
        return kFileErrorSuccess;
    }
    void beginTestDriveAccessibility(char16_t const*) override {}
    void endTestDriveAccessibility() override {}

    std::vector<std::pair<std::u16string, int>> opens;
    std::vector<eFileError> openResults;
    // Only "data" exists at the start, so deeper folders have to be made one level at a time, from
    // the outside in.
    std::set<std::u16string> folders{u"data"};
};

class FakeUtilities : public IZKFileUtilities
{
public:
    eFileError doesFileExist(char16_t const* path, bool& exists) const override
    {
        // Recorded before the answer is worked out, so an empty list proves that a name was turned
        // away before any lookup.
        asked.push_back(path);
        exists = files.contains(path);
        return kFileErrorSuccess;
    }
    // This call and the two after it do no work; a drive that came to depend on one would get an
    // error and not a false success.
    eFileError deleteFile(char16_t const*) override { return kFileErrorUndetermined; }
    eFileError renameFile(char16_t const*, char16_t const*) override { return kFileErrorUndetermined; }
    eFileError checkSpace(unsigned int, unsigned int, bool&) const override { return kFileErrorUndetermined; }

    std::set<std::u16string> files;
    // Mutable because doesFileExist is const but still has to record the question.
    mutable std::vector<std::u16string> asked;
};

// Refuses each path and keeps it, which lets a test show that a refusal leads to a message but
// does not stop the open.
class RefusingAccepter : public IZKFilenameAccepter
{
public:
    bool filenameAccepted(char16_t const* path) override
    {
        seen.push_back(path);
        return false;
    }
    std::vector<std::u16string> seen;
};

// Keeps the type ids of directly dispatched messages only; enqueued and targeted ones are dropped,
// so a drive that reported by those routes would leave types empty.
class RecordingHandler : public IZKUMessageHandler
{
public:
    void update() override {}
    void dispatchMessage(ZKUMessage const& message) override { types.push_back(message.getTypeId()); }
    void enqueueMessage(ZKUMessage const*) override {}
    void subscribeToMessage(unsigned int, ZKUListener*) override {}
    void unsubscribeToMessage(unsigned int, ZKUListener*) override {}
    void subscribeToTargetedMessage(unsigned int, unsigned int, ZKUListener*) override {}
    void unsubscribeToTargetedMessage(unsigned int, unsigned int, ZKUListener*) override {}
    void dispatchTargetedMessage(unsigned int, ZKUMessage const&) override {}

    std::vector<unsigned int> types;
};

class ZKADirectoryDriveTest : public ::testing::Test
{
protected:
    ZKADirectoryDrive makeDrive(char16_t const* root)
    {
        // The drive is given the addresses of fixture members, so it must not be used after the
        // test that made it.
        return ZKADirectoryDrive(&mLayer, &mUtilities, mFactory, root, mAccepter, mHandler);
    }
    // Opens name and reports whether the file came back valid.
    bool open(ZKADirectoryDrive& drive, char16_t const* name, ZKUFileMode::eAccessMode access)
    {
        // The result is used without a null check: openFile has to return an object even when the
        // open fails, and validity is what tells the two apart.
        IZKUSynchronousFile* file =
            drive.openFile(name, access, ZKUFileMode::kOpenBinary, kAllocBucketLoading);
        // Read before the file goes back to the factory, since the object may not be touched after
        // that.
        bool const valid = file->isValid();
        mFactory.destroyZKUSynchronousFile(file);
        return valid;
    }

    FakeLayer mLayer;
    FakeUtilities mUtilities;
    ZKUSynchronousFileFactory mFactory;
    RefusingAccepter mAccepter;
    RecordingHandler mHandler;
};

TEST_F(ZKADirectoryDriveTest, TheRootGetsSlashesAndOneFinalSlash)
{
    struct Case
    {
        char16_t const* root;
        char16_t const* expected;
    };
    // Backslashes turn into slashes, a final slash is added only where none stands, and an empty
    // root becomes "/" and not an empty string.
    for (Case const& c : {Case{u"data", u"data/"}, Case{u"data\\sub\\", u"data/sub/"},
                          Case{u"data/", u"data/"}, Case{u"", u"/"}})
    {
        EXPECT_EQ(makeDrive(c.root).getRoot(), c.expected);
    }
}

TEST_F(ZKADirectoryDriveTest, OpensTheRootFollowedByTheNameWithTranslatedFlags)
{
    // The trailing backslash becomes the one final slash, so "a.xml" is looked up and opened as
    // "data/a.xml".
    ZKADirectoryDrive drive = makeDrive(u"data\\");
    mUtilities.files.insert(u"data/a.xml");
    EXPECT_TRUE(drive.fileExists(u"a.xml"));
    EXPECT_FALSE(drive.fileExists(u"b.xml"));
    EXPECT_TRUE(open(drive, u"a.xml", ZKUFileMode::kAccessRead));
    ASSERT_EQ(mLayer.opens.size(), 1u);
    EXPECT_EQ(mLayer.opens[0].first, u"data/a.xml");
    EXPECT_EQ(mLayer.opens[0].second, 0x51);
    // The accepter refused the name: reported once, opened all the same.
    EXPECT_EQ(mAccepter.seen, std::vector<std::u16string>{u"data/a.xml"});
    EXPECT_EQ(mHandler.types, std::vector<unsigned int>{ZKAMsg::UncachedFileLoadedFromDisk});
}

TEST_F(ZKADirectoryDriveTest, FlagsFollowTheAccessAndOpenModes)
{
    struct Case
    {
        int access;
        int openMode;
        int flags;
    };
    // The rows fit a value made of two parts: open mode 1 adds 0x10 and open mode 2 adds 0x08.
    // Access 1 thus gives 0x41 | 0x10 = 0x51 and 0x41 | 0x08 = 0x49, and access 3 gives 0x04 |
    // 0x10 = 0x14. Access 7 with open mode 3 gives 0.
    for (Case const& c : {Case{1, 1, 0x51}, Case{1, 2, 0x49}, Case{2, 0, 0x02}, Case{3, 1, 0x14},
                          Case{4, 2, 0x2A}, Case{7, 3, 0}})
    {
        EXPECT_EQ(ZKADirectoryDrive::translateFlags(static_cast<ZKUFileMode::eAccessMode>(c.access),
                                                    static_cast<ZKUFileMode::eOpenMode>(c.openMode)),
                  c.flags)
            << c.access << " " << c.openMode;
    }
}

TEST_F(ZKADirectoryDriveTest, NamesThatWouldLeaveTheRootAreNeitherFoundNorOpened)
{
    ZKADirectoryDrive drive = makeDrive(u"data");
    // The root "data/" takes 5 characters, so this name makes a path of 256, one more than is
    // accepted. The name of 250 further down makes 255, which still fits.
    std::u16string const tooLong(256 - 5, u'x');
    for (char16_t const* name : {u"../secret", u"a/../../secret", u"..\\secret", u"a\\..\\..\\b",
                                 u"/etc/passwd", u"\\etc", u"dvd:/x", u"..", tooLong.c_str()})
    {
        // The joined path is registered as existing, so a false answer can only come from the
        // check of the name and not from a missing file.
        mUtilities.files.insert(std::u16string(u"data/") + name);
        EXPECT_FALSE(drive.fileExists(name))
            << std::string(name, name + std::char_traits<char16_t>::length(name));
        EXPECT_FALSE(open(drive, name, ZKUFileMode::kAccessRead));
    }
    // Neither the layer nor the utilities were asked, which shows that the refusal comes before
    // both.
    EXPECT_TRUE(mLayer.opens.empty());
    EXPECT_TRUE(mUtilities.asked.empty());

    // Dots inside a part and a path that just fits are fine.
    std::u16string const longest(256 - 6, u'y');
    for (char16_t const* name : {u"a..b/c.xml", u"sub/./c.xml", longest.c_str()})
    {
        EXPECT_TRUE(open(drive, name, ZKUFileMode::kAccessRead));
    }
}

TEST_F(ZKADirectoryDriveTest, CreatingInMissingFoldersMakesThemAndOpensAgain)
{
    ZKADirectoryDrive drive = makeDrive(u"data");
    // Only the first open fails; the retry finds the queue empty and succeeds.
    mLayer.openResults = {kFileErrorPathNotFound};
    EXPECT_TRUE(open(drive, u"save/slot/one.sav", ZKUFileMode::kAccessCreate));
    // The fake layer refuses a folder whose parent is missing, so this also proves that
    // "data/save" was made before "data/save/slot".
    EXPECT_TRUE(mLayer.folders.contains(u"data/save/slot"));
    ASSERT_EQ(mLayer.opens.size(), 2u);
    EXPECT_EQ(mLayer.opens[1].first, u"data/save/slot/one.sav");

    // Reading never creates; a failed open gives the null file.
    mLayer.opens.clear();
    // The same failure as before, so the access mode alone decides whether folders are made and
    // the open is repeated.
    mLayer.openResults = {kFileErrorPathNotFound};
    EXPECT_FALSE(open(drive, u"other/one.sav", ZKUFileMode::kAccessRead));
    EXPECT_EQ(mLayer.opens.size(), 1u);
    EXPECT_FALSE(mLayer.folders.contains(u"data/other"));

    // A second failure after the folders are made also gives the null file.
    mLayer.openResults = {kFileErrorPathNotFound, kFileErrorAccessDenied};
    // A third open would succeed, as both queued results are used up by then, so an invalid file
    // also shows that the drive retries only once.
    EXPECT_FALSE(open(drive, u"third/one.sav", ZKUFileMode::kAccessCreate));
}

TEST_F(ZKADirectoryDriveTest, PermutationsAreNotTriedForAPackageSearch)
{
    // Offers "a.gc" at step 0 and "a.xml" at step 1, and is done at step 2. The search calls begin
    // first, so the same object can serve a second search.
    class Suffixes : public IZKUFileSystem::IFilenamePermutations
    {
    public:
        void begin() override { step = 0; }
        void next() override { ++step; }
        void apply(ZKUnicodeString const& name, ZKUnicodeString& candidate) override
        {
            candidate = name;
            candidate.append(step == 0 ? u".gc" : u".xml");
        }
        bool done() override { return step > 1; }
        int step = 0;
    };
    ZKADirectoryDrive drive = makeDrive(u"data");
    mUtilities.files.insert(u"data/a.xml");
    Suffixes suffixes;
    ZKUnicodeString name(u"a");
    EXPECT_FALSE(drive.fileExistsWithPermutations(name, suffixes, IZKUFileSystem::kDriveFilterPackages));
    // The filter is checked before any candidate is looked up.
    EXPECT_TRUE(mUtilities.asked.empty());
    EXPECT_TRUE(drive.fileExistsWithPermutations(name, suffixes, IZKUFileSystem::kDriveFilterDirectories));
    // On success the caller's name is overwritten with the variant that was found.
    EXPECT_EQ(name, u"a.xml");
    // One question for "a.gc", which misses, and one for "a.xml", which hits and ends the search.
    EXPECT_EQ(mUtilities.asked.size(), 2u);
}
} // namespace
