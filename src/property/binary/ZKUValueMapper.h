#pragma once
#include "core/memory/ZKAllocator.h"
#include "property/binary/IZKMapper.h"

#include <functional>
#include <map>

// Values by key with a default for the rest. The first registration of a key wins.
template <class K, class V> class ZKUValueMapper : public IZKMapper<K, V>
{
public:
    explicit ZKUValueMapper(V const& defaultValue) : mDefault(defaultValue) {}

    V getValue(K const& key) const override
    {
        auto const found = mValues.find(key);
        return found != mValues.end() ? found->second : mDefault;
    }
    void registerMapping(K const& key, V const& value) { mValues.emplace(key, value); }

private:
    std::map<K, V, std::less<K>, ZKAllocator<std::pair<K const, V>, kAllocBucketGeneral>> mValues;
    V mDefault;
};
