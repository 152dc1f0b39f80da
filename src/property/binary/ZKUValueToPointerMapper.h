#pragma once
#include "core/memory/ZKAllocator.h"
#include "property/binary/IZKMapper.h"

#include <functional>
#include <map>

// Owned objects by key, with an owned default (null here) for the rest. The first registration of
// a key wins; a later object for the same key is not stored and is destroyed.
template <class K, class V> class ZKUValueToPointerMapper : public IZKMapper<K, V*>
{
public:
    explicit ZKUValueToPointerMapper(V* defaultObject = nullptr) : mpDefault(defaultObject) {}
    ~ZKUValueToPointerMapper() override
    {
        for (auto& entry : mObjects)
        {
            delete entry.second;
        }
        delete mpDefault;
    }
    ZKUValueToPointerMapper(ZKUValueToPointerMapper const&) = delete;
    ZKUValueToPointerMapper& operator=(ZKUValueToPointerMapper const&) = delete;

    V* getValue(K const& key) const override
    {
        auto const found = mObjects.find(key);
        return found != mObjects.end() ? found->second : mpDefault;
    }
    // Takes ownership of object.
    void registerMapping(K const& key, V* object)
    {
        if (!mObjects.emplace(key, object).second)
        {
            delete object;
        }
    }

private:
    std::map<K, V*, std::less<K>, ZKAllocator<std::pair<K const, V*>, kAllocBucketGeneral>> mObjects;
    V* mpDefault;
};
