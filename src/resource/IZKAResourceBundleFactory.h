#pragma once
#include "core/file/ZKAMemoryMappedDPackDrive.h"

class IZKAResourceBundleLoadedCallback;
class IZKUResourceBundle;
class IZKUResourceManager;
class IZKUSKUManager;
class ZKUnicodeString;

// Makes bundles and loads their packages in the background, then feeds the members of a mounted
// package to the resource manager one at a time.
class IZKAResourceBundleFactory
{
public:
    using ResourceMap = ZKAMemoryMappedDPackDrive::ResourceMap;

    virtual ~IZKAResourceBundleFactory() = default;
    // A new bundle whose package is queued for loading; callback (may be null) hears when it is
    // mounted. The bundle stays the factory's until destroy.
    virtual IZKUResourceBundle* create(ZKUnicodeString id, ZKUnicodeString const& fileName,
                                       IZKAResourceBundleLoadedCallback* callback) = 0;
    // Stops whatever loading the bundle still has and destroys it.
    virtual void destroy(IZKUResourceBundle* bundle) = 0;
    // True while package loading remains.
    virtual bool updateResourceLoading() = 0;
    // Rewinds the bundle's members to the first.
    virtual void setupResourceLoadingFromBundle(IZKUResourceBundle* bundle) = 0;
    // Loads the next member into resources; true while members remain.
    virtual bool loadNextResourcesFromBundle(IZKUResourceBundle* bundle, IZKUResourceManager& manager,
                                             IZKUSKUManager& skus, ResourceMap& resources) = 0;
};
