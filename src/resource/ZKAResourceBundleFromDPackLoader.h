#pragma once
#include "core/memory/ZKAllocator.h"
#include "resource/IZKAResourceBundleFactory.h"

#include <deque>

class IZKErrorHandler;
class IZKUFileSystem;
class IZKUSynchronousFileFactory;

// Bundles backed by package files. Packages are read one at a time, in the order their bundles
// were made: each is read whole into memory, mounted on the file system, announced through the
// bundle's callback, and dropped again once its last member has been loaded.
class ZKAResourceBundleFromDPackLoader : public IZKAResourceBundleFactory
{
public:
    // With lowestPriority, packages are mounted behind every other drive. Packages that cannot be
    // read are reported to errors.
    ZKAResourceBundleFromDPackLoader(IZKUFileSystem& fileSystem, IZKUSynchronousFileFactory& fileFactory,
                                     bool lowestPriority, IZKErrorHandler& errors);
    // Frees the records; the bundles belong to whoever destroys them.
    ~ZKAResourceBundleFromDPackLoader() override;
    ZKAResourceBundleFromDPackLoader(ZKAResourceBundleFromDPackLoader const&) = delete;
    ZKAResourceBundleFromDPackLoader& operator=(ZKAResourceBundleFromDPackLoader const&) = delete;

    IZKUResourceBundle* create(ZKUnicodeString id, ZKUnicodeString const& fileName,
                               IZKAResourceBundleLoadedCallback* callback) override;
    // A bundle whose package is still being read is passed over first, so loading goes on with
    // the next one.
    void destroy(IZKUResourceBundle* bundle) override;
    // Polls the current package. One that has arrived is mounted and announced; one that cannot
    // be read is reported and its bundle marked failed. Either way the next bundle's package is
    // read next. True while a package remains to be read.
    bool updateResourceLoading() override;
    void setupResourceLoadingFromBundle(IZKUResourceBundle* bundle) override;
    // After the last member the package is unmounted and its memory given back.
    bool loadNextResourcesFromBundle(IZKUResourceBundle* bundle, IZKUResourceManager& manager,
                                     IZKUSKUManager& skus, ResourceMap& resources) override;

private:
    struct BundleData
    {
        IZKUResourceBundle* bundle;
        IZKAResourceBundleLoadedCallback* callback;
        ZKAMemoryMappedDPackDrive* drive;
    };
    using Queue = std::deque<BundleData*, ZKAllocator<BundleData*, kAllocBucketGeneral>>;

    Queue::iterator find(IZKUResourceBundle const* bundle);
    void dismountFileSysDrive(BundleData& record);
    void advanceToNextBundleInQueue();
    void failCurrent();

    Queue mQueue;
    IZKUFileSystem& mFileSystem;
    IZKUSynchronousFileFactory& mFileFactory;
    IZKErrorHandler& mErrors;
    BundleData* mpCurrent = nullptr;
    bool mLowestPriority;
};
