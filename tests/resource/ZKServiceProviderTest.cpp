/*
 * Checks the services put together for the Wii: the mapping of virtual to physical devices, the
 * file layers a ZKServiceProvider installs, the file system on top of them, and the objects
 * ZKFactoryFactoryWii creates. The provider makes its layers reachable through static getInstance
 * calls, one per virtual device, and takes them away again when destroyed. Code that opens files
 * through those layers therefore needs a living provider.
 */
#include "resource/ZKServiceProvider.h"
#include "core/file/FileLayerTestSupport.h"
#include "core/file/IFALFindMethods.h"
#include "core/file/IZKFileAbstractionLayer.h"
#include "core/file/IZKFileUtilities.h"
#include "core/file/IZKUFileSystem.h"
#include "core/file/IZKUSynchronousFile.h"
#include "core/file/ZKAFileSystemFactory.h"
#include "core/file/ZKFileUtilitiesWiiHardDrive.h"
#include "core/memory/ISALMemoryAllocator.h"
#include "core/memory/SALMemoryAllocatorFactoryWii.h"
#include "core/memory/ZKMemoryQueryNull.h"
#include "core/message/ZKUMessageManager.h"
#include "core/string/ZKUnicodeString.h"
#include "input/ZKDeviceMapperWii.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "resource/ZKAGameUserSettings.h"
#include "resource/ZKANullMissingResourceLogger.h"
#include "resource/ZKFactoryFactoryWii.h"
#include "resource/ZKNullByteSwizzler.h"
#include "resource/ZKWebFactoryNull.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace
{
using ZKServiceProviderTest = FileLayerTest;

TEST(ZKDeviceMapperWiiTest, PutsEveryVirtualDeviceOnTheDiscButTheSaves)
{
    ZKDeviceMapperWii const mapper;
    EXPECT_EQ(mapper.getNumDevices(), 2);
    // The saves alone sit on physical device 1, and every other virtual device in this range
    // shares device 0.
    for (int device = kVirtualDeviceData; device <= kVirtualDeviceDisc6; ++device)
    {
        auto const virtualDevice = static_cast<eZKVirtualDevices>(device);
        EXPECT_EQ(mapper.getPhysicalDevice(virtualDevice), virtualDevice == kVirtualDeviceSaves ? 1 : 0)
            << device;
    }
    // A number past the last virtual device gives -1, which no real device uses.
    EXPECT_EQ(mapper.getPhysicalDevice(static_cast<eZKVirtualDevices>(7)), -1);
}

TEST_F(ZKServiceProviderTest, InstallsTheFileLayerOfEachDeviceForItsLifetime)
{
    // Outlives the provider, which is built from it and ends with the inner scope.
    ZKFactoryFactoryWii factoryFactory;
    {
        ZKServiceProvider provider(factoryFactory);
        ASSERT_NE(provider.getDeviceMapper(), nullptr);
        for (eZKVirtualDevices const device :
             {kVirtualDeviceData, kVirtualDevicePackages, kVirtualDeviceSaves})
        {
            EXPECT_NE(IZKFileAbstractionLayer::getInstance(device), nullptr) << device;
            EXPECT_NE(IZKFileUtilities::getInstance(device), nullptr) << device;
            EXPECT_NE(IFALFindMethods::getInstance(device), nullptr) << device;
        }
        // Both virtual devices map to physical device 0, so they share one layer object instead of
        // having equal copies.
        EXPECT_EQ(IZKFileAbstractionLayer::getInstance(kVirtualDeviceData),
                  IZKFileAbstractionLayer::getInstance(kVirtualDevicePackages));
        EXPECT_NE(
            dynamic_cast<ZKFileUtilitiesWiiHardDrive*>(IZKFileUtilities::getInstance(kVirtualDeviceSaves)),
            nullptr);
    }
    // The instances are global state, so they must be null again once the provider is gone;
    // otherwise later callers would get pointers to destroyed layers.
    EXPECT_EQ(IZKFileAbstractionLayer::getInstance(kVirtualDeviceData), nullptr);
    EXPECT_EQ(IZKFileUtilities::getInstance(kVirtualDeviceSaves), nullptr);
    EXPECT_EQ(IFALFindMethods::getInstance(kVirtualDeviceData), nullptr);
}

TEST_F(ZKServiceProviderTest, TheFileSystemOpensDiscFilesUnderData)
{
    // The file is written under data/ but opened below as Config/game.xml, which shows that the
    // file system adds that root itself.
    mDisc.write("data/Config/game.xml", "<Game/>");
    // This file really exists beside data/, so when "../secret.txt" is not found below, the reason
    // is the path and not a missing file.
    mDisc.write("secret.txt", "outside");
    ZKFactoryFactoryWii factoryFactory;
    ZKServiceProvider provider(factoryFactory);
    ZKUMessageManager messages;
    ZKAFileSystemFactory factory(messages);
    IZKUFileSystem* fileSystem = factory.create();
    ASSERT_NE(fileSystem, nullptr);

    EXPECT_TRUE(fileSystem->fileExists(u"Config/game.xml"));
    IZKUSynchronousFile* file = fileSystem->openFile(u"Config/game.xml", ZKUFileMode::kAccessRead,
                                                     ZKUFileMode::kOpenBinary, kAllocBucketLoading);
    ASSERT_TRUE(file->isValid());
    std::string text(file->size(), '\0');
    // "<Game/>" is 7 bytes long, and the buffer was sized from the file beforehand.
    EXPECT_EQ(file->read(text.data(), static_cast<unsigned int>(text.size())), 7u);
    EXPECT_EQ(text, "<Game/>");
    fileSystem->closeFile(file);

    EXPECT_FALSE(fileSystem->fileExists(u"../secret.txt"));
    file = fileSystem->openFile(u"../secret.txt", ZKUFileMode::kAccessRead, ZKUFileMode::kOpenBinary,
                                kAllocBucketLoading);
    // A failed open still returns an object, not null. Callers must ask isValid() and close the
    // file in either case.
    EXPECT_FALSE(file->isValid());
    fileSystem->closeFile(file);
    // The file system goes back to the factory that made it, after both files are closed and while
    // the provider still exists.
    factory.destroy(fileSystem);
}
} // namespace

namespace
{
TEST(ZKFactoryFactoryWiiTest, GivesTheConsoleItsNullServices)
{
    ZKFactoryFactoryWii const factories;
    std::unique_ptr<IZKWebFactory> const web(factories.createWebFactory());
    std::unique_ptr<IZKAMissingResourceLogger> const missing(factories.createMissingResourceLogger());
    std::unique_ptr<IZKAMissingResourceLogger> const unused(factories.createUnusedResourceLogger());
    std::unique_ptr<IZKByteSwizzler> const swizzler(factories.createByteSwizzler());
    std::unique_ptr<ZKPropertyMapFactory> const maps(factories.createPropertyMapFactory());
    // A dynamic_cast of a null pointer gives null as well, so each of these checks covers both
    // that an object was made and that it has the right type.
    EXPECT_NE(dynamic_cast<ZKWebFactoryNull*>(web.get()), nullptr);
    EXPECT_NE(dynamic_cast<ZKANullMissingResourceLogger*>(missing.get()), nullptr);
    EXPECT_NE(dynamic_cast<ZKANullMissingResourceLogger*>(unused.get()), nullptr);
    EXPECT_NE(dynamic_cast<ZKNullByteSwizzler*>(swizzler.get()), nullptr);
    EXPECT_NE(maps, nullptr);

    ZKAGameUserSettings settings;
    // The settings are processed before they are passed on, because createMemoryQuery takes them
    // as its input.
    settings.processConfiguration(false);
    std::unique_ptr<IZKMemoryQuery> const query(factories.createMemoryQuery(settings));
    EXPECT_NE(dynamic_cast<ZKMemoryQueryNull*>(query.get()), nullptr)
        << "the console tracks no resource memory";
}

TEST(ZKFactoryFactoryWiiTest, TheMemoryAllocatorFactoryGivesAlignedMemory)
{
    // The factory factory is a temporary that is gone after this statement, so the allocator
    // factory has to work without it.
    std::unique_ptr<ISALMemoryAllocatorFactory> const factory(
        ZKFactoryFactoryWii().createMemoryAllocatorFactory());
    ASSERT_NE(dynamic_cast<SALMemoryAllocatorFactoryWii*>(factory.get()), nullptr);
    std::unique_ptr<ISALMemoryAllocator> const allocator(factory->createMemoryAllocator());
    ASSERT_NE(allocator, nullptr);
    void* const block = allocator->allocate(100, kAllocBucketGeneral);
    ASSERT_NE(block, nullptr);
    // 100 is not a multiple of 32, so the alignment has to come from the allocator and not from
    // the size asked for.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 32, 0u);
    // The block goes back to the allocator it came from, before that allocator is destroyed.
    allocator->deallocate(block);
}
} // namespace
