/*
 * Fills the per-device registries of file layers, utilities and find methods with the Wii
 * factory's objects and uses them through virtual devices. A lookup goes from a virtual device
 * through the mapper to a physical index, 0 for the disc and 1 for flash, and on to the object
 * stored there. The tests then open, look up, delete and measure files kept in the temporary
 * folders of the base fixture. SetUp fills the registries once the base fixture is ready, and
 * TearDown empties them before that is taken down.
 */
#include "core/file/FALFactoryWii.h"
#include "core/file/FALFindMethodsWii.h"
#include "core/file/FileLayerTestSupport.h"
#include "core/file/IFALFileHandleFactory.h"
#include "core/file/IZKFileAbstractionLayer.h"
#include "core/file/ZKFileUtilitiesWii.h"
#include "core/file/ZKFileUtilitiesWiiHardDrive.h"

namespace
{
// The console's mapping: every virtual device on the disc but the saves, which are in flash.
class FakeDeviceMapper : public IZKDeviceMapper
{
public:
    FakeDeviceMapper()
    {
        // The saves get their index after the loop; setting it first would let the loop overwrite
        // it with 0.
        for (int device = 0; device <= 6; ++device)
        {
            mDevices[static_cast<eZKVirtualDevices>(device)] = 0;
        }
        mDevices[kVirtualDeviceSaves] = 1;
    }
    int getNumDevices() const override { return 2; }
};

// Builds the three registries from the factory as the service provider does, and empties them.
class FALFactoryWiiTest : public FileLayerTest
{
protected:
    void SetUp() override
    {
        FileLayerTest::SetUp();
        FALFactoryWii const factory;
        // Each index gets its own layer, built over the handle factory for that index, while the
        // find methods are created without an index.
        for (int i = 0; i < mMapper.getNumDevices(); ++i)
        {
            auto const index = static_cast<unsigned int>(i);
            IZKFileAbstractionLayer::setInstance(
                index, mMapper, factory.createFileAbstractionLayer(factory.createFileHandleFactory(i)));
            IZKFileUtilities::setInstance(index, mMapper, factory.createFileUtilities(i));
            IFALFindMethods::setInstance(index, mMapper, factory.createFindMethods());
        }
    }
    void TearDown() override
    {
        // The slots are set to null before the containers are cleared; the count 2 matches
        // getNumDevices().
        for (unsigned int i = 0; i < 2; ++i)
        {
            IZKFileAbstractionLayer::setInstance(i, mMapper, nullptr);
            IZKFileUtilities::setInstance(i, mMapper, nullptr);
            IFALFindMethods::setInstance(i, mMapper, nullptr);
        }
        IZKFileAbstractionLayer::clearInstanceContainer();
        IZKFileUtilities::clearInstanceContainer();
        IFALFindMethods::clearInstanceContainer();
        FileLayerTest::TearDown();
    }

    FakeDeviceMapper mMapper;
};

TEST_F(FALFactoryWiiTest, VirtualDevicesFindTheirPhysicalDevice)
{
    for (eZKVirtualDevices const device : {kVirtualDeviceData, kVirtualDevicePackages, kVirtualDeviceDisc3})
    {
        EXPECT_NE(dynamic_cast<ZKFileUtilitiesWii*>(IZKFileUtilities::getInstance(device)), nullptr)
            << device;
    }
    EXPECT_NE(dynamic_cast<ZKFileUtilitiesWiiHardDrive*>(IZKFileUtilities::getInstance(kVirtualDeviceSaves)),
              nullptr);
    EXPECT_NE(IZKFileAbstractionLayer::getInstance(kVirtualDeviceSaves),
              IZKFileAbstractionLayer::getInstance(kVirtualDeviceData));
    EXPECT_NE(dynamic_cast<FALFindMethodsWii*>(IFALFindMethods::getInstance(kVirtualDeviceSaves)), nullptr);
    // 9 is outside the devices the mapper fills, so the lookup gives null.
    EXPECT_EQ(IZKFileUtilities::getInstance(static_cast<eZKVirtualDevices>(9)), nullptr);
}

TEST_F(FALFactoryWiiTest, TheLayerOfEachDeviceOpensItsFiles)
{
    mDisc.write("data/a.xml", "disc");
    IFALFileHandleSynchronous* handle = nullptr;
    IZKFileAbstractionLayer* disc = IZKFileAbstractionLayer::getInstance(kVirtualDeviceData);
    // The letter case of DATA does not matter on the disc. The test deletes the handle it gets.
    ASSERT_EQ(disc->openSynchronousFile(u"DATA/a.xml", 0x01, handle), kFileErrorSuccess);
    delete handle;
    EXPECT_EQ(disc->openSynchronousFile(u"data/a.xml", 0x02, handle), kFileErrorAccessDenied);
    EXPECT_EQ(disc->createDirectory(u"data/new"), kFileErrorUndetermined);

    IZKFileAbstractionLayer* flash = IZKFileAbstractionLayer::getInstance(kVirtualDeviceSaves);
    ASSERT_EQ(flash->openSynchronousFile(u"save.dat", 0x02, handle), kFileErrorSuccess);
    delete handle;
    // Looking into the storage folder directly proves that the file was created under the home
    // directory.
    EXPECT_TRUE(mStorage.exists(mHome + "save.dat"));
    EXPECT_EQ(flash->openSynchronousFile(u"save.dat", 0x04, handle), kFileErrorAccessDenied);
}

TEST_F(FALFactoryWiiTest, MakesNothingForAnUnknownIndex)
{
    FALFactoryWii const factory;
    EXPECT_EQ(factory.createFileHandleFactory(2), nullptr);
    EXPECT_EQ(factory.createFileUtilities(-1), nullptr);
    // No virtual device maps to index 5, so this must leave the lookups alone: both disc devices
    // still give the same object.
    IZKFileUtilities::setInstance(5, mMapper, factory.createFileUtilities(0));
    EXPECT_EQ(IZKFileUtilities::getInstance(kVirtualDeviceDisc6),
              IZKFileUtilities::getInstance(kVirtualDeviceData));
}

TEST_F(FALFactoryWiiTest, DiscUtilitiesAnswerExistenceAndRefuseChanges)
{
    mDisc.write("data/a.xml", "disc");
    IZKFileUtilities* disc = IZKFileUtilities::getInstance(kVirtualDeviceData);
    // The flag holds the opposite of each expected answer before the call, so a call that did not
    // write it would fail the check.
    bool exists = false;
    EXPECT_EQ(disc->doesFileExist(u"Data/A.XML", exists), kFileErrorSuccess);
    EXPECT_TRUE(exists);
    EXPECT_EQ(disc->doesFileExist(u"data/b.xml", exists), kFileErrorSuccess);
    EXPECT_FALSE(exists);
    EXPECT_EQ(disc->deleteFile(u"data/a.xml"), kFileErrorInvalidUse);
    EXPECT_EQ(disc->renameFile(u"data/a.xml", u"data/b.xml"), kFileErrorInvalidUse);
    bool enough = true;
    EXPECT_EQ(disc->checkSpace(1, 1, enough), kFileErrorSuccess);
    EXPECT_FALSE(enough);
}

TEST_F(FALFactoryWiiTest, FlashUtilitiesCheckDeleteAndMeasure)
{
    IZKFileUtilities* flash = IZKFileUtilities::getInstance(kVirtualDeviceSaves);
    bool exists = true;
    EXPECT_EQ(flash->doesFileExist(u"save.dat", exists), kFileErrorSuccess);
    EXPECT_FALSE(exists);
    mStorage.write(mHome + "save.dat", "x");
    EXPECT_EQ(flash->doesFileExist(u"save.dat", exists), kFileErrorSuccess);
    EXPECT_TRUE(exists);
    // A path that climbs out with .. is refused, though the save itself exists.
    EXPECT_EQ(flash->doesFileExist(u"../save.dat", exists), kFileErrorInvalidUse);
    EXPECT_EQ(flash->renameFile(u"save.dat", u"b.dat"), kFileErrorInvalidUse);
    EXPECT_EQ(flash->deleteFile(u"save.dat"), kFileErrorSuccess);
    EXPECT_EQ(flash->deleteFile(u"save.dat"), kFileErrorFileNotFound);

    struct Case
    {
        unsigned int bytes;
        unsigned int files;
        eFileError result;
        bool enough;
    };
    // With a quota of 1 for space and 1 for files, bytes are rounded up to blocks of 16384: 16384
    // fill one block, 16385 need two. When both limits are passed, as with 16385 and 2, lack of
    // space is what gets reported. The base TearDown lifts the quota.
    NANDStandInSetQuota(1, 1);
    Case const cases[] = {
        {16384, 1, kFileErrorSuccess, true},
        {16385, 1, kFileErrorOutOfSpace, false},
        {16384, 2, kFileErrorOutOfEntries, false},
        {16385, 2, kFileErrorOutOfSpace, false},
    };
    for (Case const& c : cases)
    {
        bool enough = !c.enough;
        EXPECT_EQ(flash->checkSpace(c.bytes, c.files, enough), c.result) << c.bytes << " " << c.files;
        EXPECT_EQ(enough, c.enough);
    }
    // A failing storage call must also set the flag to false, not leave the earlier true.
    NANDStandInFailCall(0, kNANDResultBusy);
    bool enough = true;
    EXPECT_EQ(flash->checkSpace(1, 1, enough), kFileErrorBusy);
    EXPECT_FALSE(enough);
}
} // namespace
