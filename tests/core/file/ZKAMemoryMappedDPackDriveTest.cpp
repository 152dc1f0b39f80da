/*
 * Checks drives that serve the members of a package read into memory. Most tests build a package
 * with QVPackageFileWriter, hand it to a fake layer and mount a drive on it, then look up, open or
 * load its members directly or through the file system. Mounting is a step that may be repeated:
 * it reports loading until the read has finished, then mounted or failed. The last test takes the
 * same path through the console's disc layer.
 */
#include "core/file/FALFactoryWii.h"
#include "core/file/FileLayerTestSupport.h"
#include "core/file/IFALFileHandleFactory.h"
#include "core/file/PackageTestSupport.h"
#include "core/file/ZKUResource.h"
#include "support/NullResourceManager.h"

#include <tuple>

namespace
{
// Turns the packed-in bytes into a string, so they can be compared with what the open helpers
// return.
std::string text(InMemoryFileLayer::Bytes const& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Loads a resource for every request and records the requests.
class RecordingResourceManager : public NullResourceManager
{
public:
    struct Load
    {
        std::u16string name;
        bool useCache;
        ZKUResourceType type;
        IZKUFileSystemDrive* drive;
        // Lets a whole list of loads be compared in one check, order included.
        bool operator==(Load const&) const = default;
    };

    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool useCache, ZKUResourceType type,
                                             IZKUFileSystemDrive* drive) const override
    {
        // The name is copied into a string of its own, so the record does not depend on how long
        // the caller's name lives.
        loads.push_back({name.getStr().c_str(), useCache, type, drive});
        // A real resource with the requested type is returned, so the map filled by the drive can
        // be checked for its types as well as its keys.
        return new ZKUResource(name, type);
    }

    // Mutable because load is const in the interface.
    mutable std::vector<Load> loads;
};

using ZKAMemoryMappedDPackDriveTest = PackageTest;

TEST_F(ZKAMemoryMappedDPackDriveTest, ServesPlainAndZlibMembersWhateverTheLetterCase)
{
    Bytes const plain = bytesOf("<Zoo name=\"Hub\" />");
    // Large and easy to compress, so the second member has to be unpacked to many times its stored
    // size before the texts can match.
    Bytes const packed = compressible(300000);
    QVPackageFileWriter writer;
    ASSERT_TRUE(writer.addFile("Config/Zoo.xml", plain, false, {"xml"}));
    ASSERT_TRUE(writer.addFile("Textures/Hay.tex", packed, true, {"texture"}));
    ZKAMemoryMappedDPackDrive* drive = mount(writer.write());

    EXPECT_EQ(mLayer.lastFlags, 1) << "packages are opened for reading";
    EXPECT_EQ(mLayer.lastReadLength % 32, 0u) << "the package is read in a length of whole 32-byte units";
    EXPECT_TRUE(drive->fileExists(ZKUnicodeString(u"Config/Zoo.xml")));
    EXPECT_TRUE(drive->fileExists(ZKUnicodeString(u"config/zoo.xml"))) << "as the disc, case does not count";
    // A name that is only the beginning of a member's path must not match it.
    EXPECT_FALSE(drive->fileExists(ZKUnicodeString(u"config/zoo.xm")));
    EXPECT_FALSE(drive->isWritable());
    EXPECT_EQ(open(*drive, u"Config/Zoo.xml"), text(plain));
    EXPECT_EQ(open(*drive, u"Textures/Hay.tex"), text(packed));
    EXPECT_EQ(open(*drive, u"CONFIG/ZOO.XML"), text(plain));
    EXPECT_EQ(open(*drive, u"Config/Zoo.xm"), "<null>");
    EXPECT_EQ(openThroughFileSystem(u"Textures/Hay.tex"), text(packed)) << "the drive mounted itself";
}

TEST_F(ZKAMemoryMappedDPackDriveTest, MountsOnlyOnceThePackageHasArrived)
{
    QVPackageFileWriter writer;
    ASSERT_TRUE(writer.addFile("a.txt", bytesOf("A"), false));
    // The fake's completion value stands for the state of the read: 2 keeps the drive loading, 1
    // lets it mount, and 0 makes it fail.
    mLayer.completion = 2;
    ZKAMemoryMappedDPackDrive* drive = makeDrive(writer.write());
    EXPECT_EQ(drive->mountDrive(mFileSystem), ZKAMemoryMappedDPackDrive::kStateLoading);
    // Nothing can be found through the file system while the read is still under way.
    EXPECT_FALSE(mFileSystem.fileExists(ZKUnicodeString(u"a.txt")));

    mLayer.completion = 1;
    // The same call is repeated until the state changes; it is this later call that adds the drive
    // to the file system.
    EXPECT_EQ(drive->mountDrive(mFileSystem), ZKAMemoryMappedDPackDrive::kStateMounted);
    EXPECT_TRUE(mFileSystem.fileExists(ZKUnicodeString(u"a.txt")));

    // This value makes a drive fail that is still waiting, so it shows that a mounted drive no
    // longer goes by the read.
    mLayer.completion = 0;
    EXPECT_EQ(drive->mountDrive(mFileSystem), ZKAMemoryMappedDPackDrive::kStateMounted) << "never goes back";
}

TEST_F(ZKAMemoryMappedDPackDriveTest, APackageThatCannotBeReadLeavesTheDriveFailed)
{
    QVPackageFileWriter writer;
    ASSERT_TRUE(writer.addFile("a.txt", bytesOf("A"), false));
    Bytes const package = writer.write();

    // No package was stored under this name, so the open itself fails, and the reader keeps the
    // reason as text.
    ZKAMemoryMappedDPackDrive missing(&mLayer, mFactory, ZKUnicodeString(u"Wii/Missing.pkg"), false);
    EXPECT_EQ(missing.mountDrive(mFileSystem), ZKAMemoryMappedDPackDrive::kStateFailed);
    EXPECT_STREQ(missing.getReader()->getLastError().c_str(), "Could not open package to read file content.");

    // Here the package exists and opens, but its read is refused at the start; the case after it
    // starts the read and has it end in failure. Both must give the same state.
    mLayer.readStarts = false;
    EXPECT_EQ(makeDrive(package)->mountDrive(mFileSystem), ZKAMemoryMappedDPackDrive::kStateFailed)
        << "the read could not start";

    mLayer.readStarts = true;
    mLayer.completion = 0;
    EXPECT_EQ(makeDrive(package)->mountDrive(mFileSystem), ZKAMemoryMappedDPackDrive::kStateFailed)
        << "the disc read failed";
    // None of the three failed drives may have been added to the file system.
    EXPECT_FALSE(mFileSystem.fileExists(ZKUnicodeString(u"a.txt")));
}

TEST_F(ZKAMemoryMappedDPackDriveTest, LowestPriorityDriveAnswersOnlyWhatNoOtherHas)
{
    QVPackageFileWriter low;
    ASSERT_TRUE(low.addFile("shared.txt", bytesOf("low"), false));
    // Held by the low drive alone, so it has to be found even while the other drive is mounted.
    ASSERT_TRUE(low.addFile("only-low.txt", bytesOf("only low"), true));
    QVPackageFileWriter high;
    ASSERT_TRUE(high.addFile("shared.txt", bytesOf("high"), false));
    mount(low.write(), true, u"Low.pkg");
    ZKAMemoryMappedDPackDrive* normal = mount(high.write(), false, u"High.pkg");

    EXPECT_EQ(openThroughFileSystem(u"shared.txt"), "high");
    EXPECT_EQ(openThroughFileSystem(u"only-low.txt"), "only low");
    // With the higher drive gone, the low drive's own version of the shared name comes to light.
    mFileSystem.dismountDrive(normal);
    EXPECT_EQ(openThroughFileSystem(u"shared.txt"), "low");
}

TEST_F(ZKAMemoryMappedDPackDriveTest, MembersThatCannotBeOpened)
{
    QVPackageFileWriter writer;
    ASSERT_TRUE(writer.addFile("empty.txt", {}, false));
    ASSERT_TRUE(writer.addFile("twice.txt", bytesOf("first"), false));
    // Differs from the first entry in text and in compression, so the opened text tells which of
    // the two was used.
    ASSERT_TRUE(writer.addFile("twice.txt", bytesOf("second one"), true));
    ZKAMemoryMappedDPackDrive* drive = mount(writer.write());

    // Existing and being openable are separate: the empty member is found by name although opening
    // it gives the null file.
    EXPECT_TRUE(drive->fileExists(ZKUnicodeString(u"empty.txt")));
    EXPECT_EQ(open(*drive, u"empty.txt"), "<null>") << "an empty member has nothing to open";
    EXPECT_EQ(open(*drive, u"twice.txt"), "first") << "the first entry of a path wins";
    EXPECT_EQ(open(*drive, u"missing.txt"), "<null>");

    // The access mode is refused although the member exists, and the reader's last error says why.
    EXPECT_EQ(open(*drive, u"twice.txt", ZKUFileMode::kAccessCreate), "<null>");
    EXPECT_STREQ(drive->getReader()->getLastError().c_str(),
                 "Only read access mode is supported in Pmr game.");
}

TEST_F(ZKAMemoryMappedDPackDriveTest, SearchesTakeTheNameAsItIsAndSkipDirectoryOnlyFilters)
{
    QVPackageFileWriter writer;
    ASSERT_TRUE(writer.addFile("a.xml", bytesOf("A"), false));
    ZKAMemoryMappedDPackDrive* drive = mount(writer.write());

    struct NoPermutations : IZKUFileSystem::IFilenamePermutations
    {
        // Fails the test as soon as the drive starts a search for variants, whatever result it
        // would return.
        void begin() override { ADD_FAILURE() << "package drives try no variants"; }
        void next() override {}
        void apply(ZKUnicodeString const&, ZKUnicodeString&) override {}
        bool done() override { return true; }
    } permutations;
    ZKUnicodeString name(u"a.xml");
    EXPECT_TRUE(drive->fileExistsWithPermutations(name, permutations, IZKUFileSystem::kDriveFilterAll));
    EXPECT_TRUE(drive->fileExistsWithPermutations(name, permutations, IZKUFileSystem::kDriveFilterPackages));
    // The member exists, so the false answer comes from the filter alone.
    EXPECT_FALSE(
        drive->fileExistsWithPermutations(name, permutations, IZKUFileSystem::kDriveFilterDirectories));
    EXPECT_EQ(name, ZKUnicodeString(u"a.xml"));
}

TEST_F(ZKAMemoryMappedDPackDriveTest, LoadsEachMemberOncePerTypeUnderItsLowerCasePath)
{
    QVPackageFileWriter writer;
    ASSERT_TRUE(writer.addFile("Config/Zoo.XML", bytesOf("<Zoo />"), false, {"xml"}));
    // Two types on one member must give two loads with the same path, one for each type.
    ASSERT_TRUE(writer.addFile("Tex/Hay.tex", bytesOf("tex"), true, {"texture", "raw"}));
    ASSERT_TRUE(writer.addFile("untyped.bin", bytesOf("?"), false));
    // The type name is stored in the package but has no resource type of its own; the expected
    // list shows it loaded as kResourceTypeMock.
    ASSERT_TRUE(writer.addFile("odd.dat", bytesOf("?"), false, {"oddity"}));
    // Kept in a variable that can be changed, because one entry is patched before the drive gets
    // to see the package.
    Bytes package = writer.write();
    // A type id the directory does not know counts as none.
    ZKUBigEndian::write16(&package[fileEntry(package, 2) + F::kFileSecondType], 9);
    ZKAMemoryMappedDPackDrive* drive = mount(package);

    RecordingResourceManager manager;
    ZKAMemoryMappedDPackDrive::ResourceMap resources;
    std::vector<bool> remaining;
    drive->setupResourceLoading();
    // True means that more is to come. The fourth call ends the work, and a fifth answers false
    // again without adding a load, as the list below still has four entries.
    for (int i = 0; i < 4; ++i)
    {
        remaining.push_back(drive->loadNextResources(manager, nullptr, resources));
    }
    EXPECT_EQ(remaining, (std::vector<bool>{true, true, true, false}));
    EXPECT_FALSE(drive->loadNextResources(manager, nullptr, resources));

    using Load = RecordingResourceManager::Load;
    // The drive passes itself along, so the manager reads from this package and not from another
    // drive that holds the same path. The untyped member does not appear.
    EXPECT_EQ(manager.loads, (std::vector<Load>{{u"config/zoo.xml", true, kResourceTypeXml, drive},
                                                {u"tex/hay.tex", true, kResourceTypeTexture, drive},
                                                {u"tex/hay.tex", true, kResourceTypeRaw, drive},
                                                {u"odd.dat", true, kResourceTypeMock, drive}}));
    EXPECT_EQ(resources.size(), 4u);
    // The key joins the lower-cased path and the type, which is why both versions of "tex/hay.tex"
    // fit in the map.
    auto const found = resources.find(ZKUResourceKey(ZKUnicodeString(u"tex/hay.tex"), kResourceTypeRaw));
    ASSERT_NE(found, resources.end());
    EXPECT_EQ(found->second->getResourceType(), kResourceTypeRaw);
    EXPECT_EQ(open(*drive, u"config/zoo.xml"), "<Zoo />") << "the lower-cased path opens the member";
}

TEST_F(ZKAMemoryMappedDPackDriveTest, ALowestPriorityDriveLetsTheFileSystemFindWhatItLoads)
{
    QVPackageFileWriter writer;
    ASSERT_TRUE(writer.addFile("a.xml", bytesOf("A"), false, {"xml"}));
    ZKAMemoryMappedDPackDrive* drive = mount(writer.write(), true);

    RecordingResourceManager manager;
    ZKAMemoryMappedDPackDrive::ResourceMap resources;
    auto const earlier =
        ZKURefCountedConstPtr<IZKUResource>(new ZKUResource(ZKUResourceName(u"earlier"), kResourceTypeXml));
    // Uses the very key that the drive is about to load, to see which of the two resources stays.
    resources.insert(ZKUResourceKey(ZKUnicodeString(u"a.xml"), kResourceTypeXml), earlier);
    drive->setupResourceLoading();
    // The call that loads the last member already returns false, so a caller must not take false
    // to mean that nothing was loaded.
    EXPECT_FALSE(drive->loadNextResources(manager, nullptr, resources));
    ASSERT_EQ(manager.loads.size(), 1u);
    // With no drive given, the search is left to the file system, where a drive of higher priority
    // can supply its own version of the member.
    EXPECT_EQ(manager.loads[0].drive, nullptr);
    // The load was requested all the same; only its result was not stored, because inserting does
    // not replace an entry.
    EXPECT_EQ(resources.size(), 1u);
    EXPECT_EQ(resources.begin()->second, earlier) << "a key already held keeps its resource";
}
} // namespace

namespace
{
// A package on the disc stand-in, read through the console's disc layer in one read.
using ZKAMemoryMappedDPackDriveDiscTest = FileLayerTest;

TEST_F(ZKAMemoryMappedDPackDriveDiscTest, ReadsAPackageFromTheDiscInOneRead)
{
    InMemoryFileLayer::Bytes const content(100000, 'z');
    QVPackageFileWriter writer;
    ASSERT_TRUE(writer.addFile("Config/Zoo.xml", content, true, {"xml"}));
    InMemoryFileLayer::Bytes const package = writer.write();
    mDisc.write("Wii/Zoo.pkg", std::string(package.begin(), package.end()));

    FALFactoryWii const factory;
    std::unique_ptr<IZKFileAbstractionLayer> const layer(
        factory.createFileAbstractionLayer(factory.createFileHandleFactory(FALFactoryWii::kDiscIndex)));
    ZKUSynchronousFileFactory files;
    ZKAFileSystem fileSystem(files);
    // Reset just before the drive is made, so the count covers its own reads only.
    DVDStandInResetReadCount();
    ZKAMemoryMappedDPackDrive drive(layer.get(), files, ZKUnicodeString(u"Wii/Zoo.pkg"), false);
    EXPECT_EQ(drive.mountDrive(fileSystem), ZKAMemoryMappedDPackDrive::kStateMounted);
    // The directory and the contents both come in with a single read; fetching members one by one
    // would raise this count.
    EXPECT_EQ(DVDStandInGetReadCount(), 1u);

    IZKUSynchronousFile* file =
        fileSystem.openFile(ZKUnicodeString(u"Config/Zoo.xml"), ZKUFileMode::kAccessRead,
                            ZKUFileMode::kOpenBinary, kAllocBucketGeneral);
    // The size is that of the unpacked content, 100000 bytes, and not the smaller number stored in
    // the package.
    std::string bytes(file->size(), '\0');
    EXPECT_EQ(file->read(bytes.data(), file->size()), content.size());
    EXPECT_EQ(bytes, std::string(content.begin(), content.end()));
    fileSystem.closeFile(file);
    // The drive is a local declared after the file system and is therefore destroyed first, so it
    // has to be taken out while both still exist.
    fileSystem.dismountDrive(&drive);
}
} // namespace
