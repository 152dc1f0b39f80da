#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "resource/IZKAResourceRedirect.h"
#include "resource/IZKUResourceManager.h"

#include "core/file/ZKUResourceKey.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class IZKErrorHandler;
class IZKUFileSystem;
class IZKUResourceEventListener;
class IZKUSKUManager;
class IZKUTimekeeper;
class SAL;
class ZKAResourceCache;
class ZKUPropertyMapCache;

// The engine's resource manager: one loader and factory per type, names normalised and found
// under their SKU folders (package members before loose files), loads cached by key, and the
// material redirects of the package being loaded.
class ZKAResourceManager : public IZKUResourceManager, public ZKUListener
{
public:
    // Paths hold at most this many characters: a normalised name that would not fit once its SKU
    // folders and extension are added is refused rather than cut short into another file's name.
    static constexpr unsigned long kMaxPathLength = 255;

    // Resources it drops are reported to the listener; the cache's timed eviction reads the system
    // layer's clock and garbage collection the timekeeper's. Bad redirect tables are reported to
    // errors.
    ZKAResourceManager(IZKUFileSystem& fileSystem, IZKUResourceEventListener& listener,
                       IZKUSKUManager const& skus, IZKUMessageHandler& messageHandler,
                       IZKUTimekeeper const& timekeeper, SAL const& sal, IZKErrorHandler& errors);
    ~ZKAResourceManager() override;

    void registerResourceType(ZKUResourceType type, ZKUResourceLoader* loader,
                              IZKUResourceFactory* factory) override;
    void evictUnusedResourcesByType(ZKUResourceType type) override;
    void evictUnusedResources() override;
    bool timedEvict(unsigned int milliseconds) override;
    void clearPropertyCache() override;
    void garbageCollect() override;
    bool getFilenameFromUnicodeString(ZKUnicodeString& path, ZKUnicodeString const& name,
                                      ZKUResourceType type) const override;
    bool getFilename(ZKUnicodeString& path, ZKUResourceName const& name, ZKUResourceType type) const override;
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool useCache, ZKUResourceType type,
                                             IZKUFileSystemDrive* drive) const override;
    bool doesResourceExist(ZKUResourceName const& name, bool checkCache, ZKUResourceType type) const override;
    bool buildFilename(ZKUnicodeString& name, ZKUResourceLoader const& loader) const override;
    bool fileExists(ZKUnicodeString& name, bool hasExtension, Extensions const& extensions) const override;
    ZKURefCountedPtr<IZKPropertyMap>
    getDescriptionFromCreationData(IZKPropertyMap const& creationData) override;
    ZKUResourceName getDescriptionName(IZKPropertyMap const& creationData) const override;
    ZKEntityPrecacheData* precacheEntity(IZKPropertyMap const& creationData) override;
    IZKUPropertyMapCache& getPropertyMapCache() override;
    void notifyBatchLoadBegin(IZKUResourceBundle const& bundle) override;
    void notifyBatchLoadEnd() override { mBatchEnded = true; }

    // A file read outside the packages asks the precacher to log its bundles, and is listed as
    // missing from them when it is the one being loaded.
    void processMessage(ZKUMessage const& message) override;

    // Leading '/' dropped, lower case, every "./" removed; an empty name, one with "../" or one
    // with a ".." folder (either separator, at either end) is refused.
    static bool normalizeName(ZKUnicodeString& name);
    ZKAResourceCache& getResourceCache() const { return *mpCache; }

private:
    struct TypeEntry
    {
        ZKUResourceLoader* loader;
        IZKUResourceFactory* factory;
    };
    using TypeTable = std::map<ZKUResourceType, TypeEntry, std::less<ZKUResourceType>,
                               ZKAllocator<std::pair<ZKUResourceType const, TypeEntry>, kAllocBucketGeneral>>;

    TypeEntry const* findType(ZKUResourceType type) const;
    // Normalised, and short enough for its longest variant.
    bool prepareName(ZKUnicodeString& name, ZKUResourceLoader const& loader) const;
    ZKURefCountedConstPtr<IZKUResource> loadResource(ZKUResourceName const& name, TypeEntry const& entry,
                                                     ZKUResourceType type, bool useCache,
                                                     IZKUFileSystemDrive* drive) const;
    bool hasResourceRedirect(ZKUnicodeString const& name, ZKUResourceType type, ZKUnicodeString& out) const;

    // The key a name of a type came to when it was last loaded, so that a load by the same name
    // neither normalises nor interns it again. Direct-mapped on the name's token; names of the type
    // with redirects are not kept, as a redirect can change what they come to.
    struct RecentKey
    {
        ZKUResourceName name;
        ZKUResourceType type = kResourceTypeRaw;
        std::optional<ZKUResourceKey> key;
    };
    static constexpr std::size_t kNumRecentKeys = 256;
    RecentKey& recentKeyOf(ZKUResourceName const& name, ZKUResourceType type) const;
    void acquireMaterialRedirect(ZKUnicodeString const& baseName);

    ZKUPropertyMapCache* mpPropertyMapCache;
    ZKAResourceCache* mpCache;
    TypeTable mTypes;
    IZKUFileSystem& mFileSystem;
    IZKUResourceEventListener& mListener;
    IZKUSKUManager const& mSKUManager;
    IZKUTimekeeper const& mTimekeeper;
    IZKErrorHandler& mErrors;
    std::vector<ZKURefCountedPtr<IZKAResourceRedirect>,
                ZKAllocator<ZKURefCountedPtr<IZKAResourceRedirect>, kAllocBucketGeneral>>
        mMaterialRedirects;
    bool mBatchEnded = false;
    // The file being loaded, while its loader runs.
    mutable ZKUnicodeStringToken mLoadingPath;
    mutable ZKUResourceType mLoadingType = kResourceTypeRaw;
    mutable bool mLoading = false;
    mutable std::array<RecentKey, kNumRecentKeys> mRecentKeys;
};
