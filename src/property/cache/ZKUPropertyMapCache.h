#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "property/cache/IZKUPropertyMapCache.h"

#include <functional>
#include <map>
#include <utility>

class IZKUResourceManager;

// The property-map cache over the resource manager, which loads what the cache does not hold.
// Keys are lower case; lookups go by token identity.
class ZKUPropertyMapCache : public IZKUPropertyMapCache
{
public:
    explicit ZKUPropertyMapCache(IZKUResourceManager const& manager) : mManager(manager) {}
    ~ZKUPropertyMapCache() override;
    ZKUPropertyMapCache(ZKUPropertyMapCache const&) = delete;
    ZKUPropertyMapCache& operator=(ZKUPropertyMapCache const&) = delete;

    void acceptPropertyVisitor(IZKPropertyVisitor& visitor) const override;
    void clearCache() override;
    void removeDescription(ZKUResourceName const& name) override;
    ZKURefCountedPtr<IZKPropertyMap> findDescription(ZKUResourceName const& name) override;
    ZKURefCountedPtr<IZKPropertyMap> findDescription(ZKStringToken const& name) override;
    ZKURefCountedPtr<IZKPropertyMap> findDescription(ZKUnicodeStringToken const& name) override;

    unsigned long size() const { return mDescriptions.size(); }

private:
    static constexpr eAllocBucket kAllocBucketNodes = static_cast<eAllocBucket>(65);
    using Descriptions =
        std::map<ZKUnicodeStringToken, ZKURefCountedPtr<IZKPropertyMap>, std::less<>,
                 ZKAllocator<std::pair<ZKUnicodeStringToken const, ZKURefCountedPtr<IZKPropertyMap>>,
                             kAllocBucketNodes>>;

    static ZKUnicodeStringToken lowerCaseKey(ZKUnicodeString const& name);

    Descriptions mDescriptions;
    IZKUResourceManager const& mManager;
};
