#pragma once
// Resources, loaders, drives and clocks for the resource manager and cache tests. Drives serve
// text files from memory and count what is asked of them.
#include "core/file/IZKUFileSystemDrive.h"
#include "core/file/IZKUSynchronousFile.h"
#include "core/file/ZKAInMemoryByteStream.h"
#include "core/file/ZKUResource.h"
#include "core/file/ZKUResourceLoader.h"
#include "core/file/ZKUTemplatedResourceFactory.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMessage.h"
#include "core/platform/SALWii.h"

#include <map>
#include <string>
#include <vector>

// A resource holding its file's text, and possibly another resource it keeps alive.
class TestResource : public ZKUResource
{
public:
    explicit TestResource(ZKUResourceName const& name, ZKUResourceType type = kResourceTypeXml)
        : ZKUResource(name, type)
    {
    }
    ~TestResource() override { ++sDestroyed; }

    unsigned int getResourceSize() const override { return static_cast<unsigned int>(text.size()); }

    std::string text;
    ZKURefCountedConstPtr<IZKUResource> held;
    static inline int sDestroyed = 0;
};

// Reads the whole file into a TestResource; a file whose text starts with "broken" fails.
class TestLoader : public ZKUResourceLoader
{
public:
    explicit TestLoader(std::initializer_list<char16_t const*> extensions, bool* destroyed = nullptr)
        : ZKUResourceLoader(kAllocBucketGeneral), mpDestroyed(destroyed)
    {
        for (char16_t const* extension : extensions)
        {
            addSupportedExtension(ZKUnicodeString(extension));
        }
    }
    ~TestLoader() override
    {
        if (mpDestroyed != nullptr)
        {
            *mpDestroyed = true;
        }
    }

    ZKUFileMode::eOpenMode getOpenMode() const override { return ZKUFileMode::kOpenBinary; }
    using ZKUResourceLoader::load;
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, IZKUSynchronousFile& file,
                                             IZKUResourceFactory& factory, IZKUResourceManager const&,
                                             eAllocBucket bucket) const override
    {
        std::string text(file.size(), '\0');
        file.read(text.data(), file.size());
        ZKURefCountedPtr<TestResource> resource = factory.createTyped<TestResource>(name, bucket);
        if (text.starts_with("broken") || !resource)
        {
            return nullptr;
        }
        resource->text = text;
        return resource;
    }

private:
    bool* mpDestroyed;
};

using TestResourceFactory = ZKUTemplatedResourceFactory<TestResource>;

// A drive of text files: a package (found by name as it stands, never through the directory
// filter) or a directory (found only under the SKU variants of a name, never through the package
// filter).
class TestDrive : public IZKUFileSystemDrive
{
public:
    explicit TestDrive(bool package) : mPackage(package) {}

    bool fileExists(ZKUnicodeString const& name) override
    {
        ++existenceTests;
        return files.contains(name.c_str());
    }
    IZKUSynchronousFile* openFile(ZKUnicodeString const& name, ZKUFileMode::eAccessMode,
                                  ZKUFileMode::eOpenMode, eAllocBucket) override
    {
        opened.emplace_back(name.c_str());
        if (pBus != nullptr)
        {
            pBus->dispatchMessage(ZKUMessage(ZKAMsg::UncachedFileLoadedFromDisk));
        }
        std::string& text = files.at(name.c_str());
        return new ZKAInMemoryByteStream(reinterpret_cast<unsigned char*>(text.data()),
                                         static_cast<unsigned int>(text.size()));
    }
    bool isWritable() override { return false; }
    bool fileExistsWithPermutations(ZKUnicodeString& name,
                                    IZKUFileSystem::IFilenamePermutations& permutations,
                                    IZKUFileSystem::eDriveFilter filter) override
    {
        if (mPackage)
        {
            return filter != IZKUFileSystem::kDriveFilterDirectories && fileExists(name);
        }
        if (filter == IZKUFileSystem::kDriveFilterPackages)
        {
            return false;
        }
        return findFirstExistingPermutation(name, permutations);
    }

    // Every call that reached the drive.
    int calls() const { return existenceTests + static_cast<int>(opened.size()); }

    std::map<std::u16string, std::string> files;
    std::vector<std::u16string> opened;
    int existenceTests = 0;
    // When set, every open reports a file read outside the packages, as a directory drive does.
    IZKUMessageHandler* pBus = nullptr;

private:
    bool mPackage;
};

// A system layer whose clock moves on by step milliseconds at each reading.
class SteppingClockSal : public SALWii
{
public:
    unsigned int getCurrentTime() const override { return now += step; }

    mutable unsigned int now = 0;
    unsigned int step = 0;
};

class FakeTimekeeper : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return seconds; }
    float getFrameDeltaInSeconds() const override { return 0.0f; }
    void update() override {}

    float seconds = 0.0f;
};
