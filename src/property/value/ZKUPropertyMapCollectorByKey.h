#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/value/IZKPropertyVisitor.h"

#include <vector>

class IZKPropertyMap;

// Visits properties holding vectors of maps and collects, in order, the maps that have the key.
class ZKUPropertyMapCollectorByKey final : public IZKPropertyVisitor
{
public:
    static constexpr eAllocBucket kAllocBucketMapList = static_cast<eAllocBucket>(4);
    using MapList = std::vector<ZKURefCountedPtr<IZKPropertyMap>,
                                ZKAllocator<ZKURefCountedPtr<IZKPropertyMap>, kAllocBucketMapList>>;

    ZKUPropertyMapCollectorByKey(ZKPropertyKey const& key, MapList& out) : mKey(key), mOut(out) {}

    // Values that hold no vector and elements that hold no map are skipped.
    void handleProperty(ZKPropertyKey const& key, ZKPropertyType type, ZKPropertyValue const& value) override;

private:
    ZKPropertyKey mKey;
    MapList& mOut;
};
