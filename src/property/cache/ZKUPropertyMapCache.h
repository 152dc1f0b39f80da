#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "property/cache/IZKUPropertyMapCache.h"
#include "property/value/IZKPropertyMap.h"

#include <functional>
#include <map>
#include <set>
#include <utility>

class IZKErrorHandler;
class IZKUResourceManager;

// The property-map cache over the resource manager, which loads what the cache does not hold.
// Keys are lower case; lookups go by token identity.
//
// A description may name others as archetypes, which load through this cache while it loads: a
// name asked for again before its own load has ended (descriptions naming each other, or one
// naming itself) is refused with a report, so such a loop ends.
class ZKUPropertyMapCache : public IZKUPropertyMapCache
{
public:
    // Names are refused, with a report, from these lengths on: the fixed buffers they pass through.
    static constexpr unsigned long kMaxNameLength = 500;
    static constexpr unsigned long kMaxEightBitNameLength = 128;

    ZKUPropertyMapCache(IZKUResourceManager const& manager, IZKErrorHandler& errors)
        : mManager(manager), mErrors(errors)
    {
    }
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

    using Loading =
        std::set<ZKUnicodeStringToken, std::less<>, ZKAllocator<ZKUnicodeStringToken, kAllocBucketNodes>>;

    static ZKUnicodeStringToken lowerCaseKey(ZKUnicodeString const& name);
    // False, with a report, for a name too long for its buffer.
    bool acceptsName(unsigned long length, unsigned long limit) const;
    ZKURefCountedPtr<IZKPropertyMap> load(ZKUnicodeStringToken const& key);

    Descriptions mDescriptions;
    // The names whose loads have begun and not yet ended.
    Loading mLoading;
    IZKUResourceManager const& mManager;
    IZKErrorHandler& mErrors;
};
