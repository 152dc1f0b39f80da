#pragma once
// Packages served from memory on the packages device, a resource manager that loads their xml
// members as TestResources, and a clock that moves only when told.
#include "ResourceMessageTest.h"
#include "ResourceTestSupport.h"
#include "core/file/IZKFileAbstractionLayer.h"
#include "core/file/IZKFileUtilities.h"
#include "core/file/InMemoryFileLayer.h"
#include "core/file/ZKAFileSystem.h"
#include "core/file/ZKUSynchronousFileFactory.h"
#include "input/ZKDeviceMapperWii.h"
#include "resource/ZKAResourceCache.h"
#include "resource/ZKAResourceEventStats.h"
#include "resource/ZKAResourceManager.h"
#include "resource/ZKASKUManager.h"
#include "support/RecordingReportWriter.h"

#include "QVPackageFileWriter.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

// A system layer whose clock moves only when a test (or a fake) moves it.
class ManualClockSal : public SALWii
{
public:
    unsigned int getCurrentTime() const override { return now; }
    void outputDebugString(char const* text) const override { debugLines.emplace_back(text); }

    unsigned int now = 1000;
    mutable std::vector<std::string> debugLines;
};

// Answers existence from a set of paths.
class SetFileUtilities : public IZKFileUtilities
{
public:
    explicit SetFileUtilities(std::set<std::u16string> const& paths) : mPaths(paths) {}
    eFileError doesFileExist(char16_t const* path, bool& exists) const override
    {
        exists = mPaths.contains(path);
        return kFileErrorSuccess;
    }
    eFileError deleteFile(char16_t const*) override { return kFileErrorUndetermined; }
    eFileError renameFile(char16_t const*, char16_t const*) override { return kFileErrorUndetermined; }
    eFileError checkSpace(unsigned int, unsigned int, bool&) const override { return kFileErrorUndetermined; }

private:
    std::set<std::u16string> const& mPaths;
};

class BundleTest : public ResourceMessageTest
{
protected:
    BundleTest()
    {
        SAL::setInstance(&mClock);
        // Both virtual devices used here map to physical device 0.
        IZKFileAbstractionLayer::setInstance(0, mMapper, mpLayer);
        IZKFileUtilities::setInstance(0, mMapper, new SetFileUtilities(mDiscFiles));
        mManager.registerResourceType(kResourceTypeXml, new TestLoader({u"xml"}), new TestResourceFactory);
    }
    ~BundleTest() override
    {
        IZKFileAbstractionLayer::setInstance(0, mMapper, nullptr);
        IZKFileUtilities::setInstance(0, mMapper, nullptr);
        IZKFileAbstractionLayer::clearInstanceContainer();
        IZKFileUtilities::clearInstanceContainer();
    }

    // A package of xml members, each holding its own name as text, put on the disc at path.
    void addPackage(std::u16string const& path, std::vector<std::string> const& members)
    {
        QVPackageFileWriter writer;
        for (std::string const& member : members)
        {
            std::vector<unsigned char> const bytes(member.begin(), member.end());
            EXPECT_TRUE(writer.addFile(member, bytes, false, {"xml"}));
        }
        mpLayer->files[path] = writer.write();
        mDiscFiles.insert(path);
    }
    static ZKUResourceKey key(char16_t const* path)
    {
        return ZKUResourceKey(ZKUnicodeString(path), kResourceTypeXml);
    }
    bool cached(char16_t const* name)
    {
        return mManager.getResourceCache().findResource(key(name)) != nullptr;
    }

    ManualClockSal mClock;
    ZKDeviceMapperWii mMapper;
    InMemoryFileLayer* mpLayer = new InMemoryFileLayer;
    std::set<std::u16string> mDiscFiles;
    ZKUSynchronousFileFactory mFileFactory;
    ZKAFileSystem mFileSystem{mFileFactory};
    ZKASKUManager mSKUs{ZKUnicodeString(u"00_Retail"), IZKUSKUManager::StringList{}};
    RecordingReportWriter mWriter;
    ZKAResourceEventStats mStats{mWriter, false};
    FakeTimekeeper mTimekeeper;
    ZKAResourceManager mManager{mFileSystem, mStats, mSKUs, mBus, mTimekeeper, mClock, mErrors};
};
