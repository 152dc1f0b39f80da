#pragma once
#include "core/file/ZKUResourceKey.h"
#include "core/memory/ZKAllocator.h"

#include <vector>

class ZKUnicodeString;

// A package file requested by name and loaded in the background.
class IZKUResourceBundle
{
public:
    enum LoadState
    {
        kCreated = 0,
        kPackageMounted = 1,
        kAllMembersLoaded = 2,
        // The package could not be read; the bundle never loads.
        kFailed = 3,
    };
    using ResourceIDs = std::vector<ZKUResourceKey, ZKAllocator<ZKUResourceKey, kAllocBucketGeneral>>;

    virtual ~IZKUResourceBundle() = default;
    // The package file's path.
    virtual ZKUnicodeString const& getFilename() const = 0;
    // The name the bundle was requested by.
    virtual ZKUnicodeString const& getBundleID() const = 0;
    virtual ResourceIDs& getResourceIDs() = 0;
    virtual void addResourceID(ZKUResourceKey const& key) = 0;
    virtual LoadState getLoadState() const = 0;
    virtual void setLoadState(LoadState state) = 0;
};
