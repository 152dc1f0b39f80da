#pragma once
#include "core/file/IZKUResourceLoader.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKUnicodeString.h"

#include <vector>

// Base of the loaders: the bucket of what it loads, the file extensions it knows, and loading by
// file name on top of the loader's own loading from an open file.
class ZKUResourceLoader : public IZKUResourceLoader
{
public:
    using Extensions = std::vector<ZKUnicodeString, ZKAllocator<ZKUnicodeString, kAllocBucketGeneral>>;

    explicit ZKUResourceLoader(eAllocBucket bucket) : mBucket(bucket) {}

    using IZKUResourceLoader::load;
    // Opens the file for reading in the loader's open mode and bucket, loads it when it is valid and
    // closes it through the file system, whichever opened it.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, ZKUnicodeString const& fileName,
                                             IZKUFileSystem& fileSystem, IZKUResourceFactory& factory,
                                             IZKUResourceManager const& manager,
                                             IZKUFileSystemDrive* drive) const override;

    eAllocBucket getAllocBucket() const { return mBucket; }
    // Extensions without the dot, which the resource manager tries, in order, on a name given
    // without one.
    void addSupportedExtension(ZKUnicodeString const& extension) { mExtensions.push_back(extension); }
    Extensions const& getSupportedExtensions() const { return mExtensions; }

private:
    eAllocBucket mBucket;
    Extensions mExtensions;
};
