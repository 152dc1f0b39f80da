#pragma once
#include "core/memory/ZKAllocator.h"
#include "property/value/IZKPropertyMap.h"

#include <functional>
#include <map>

// The factories of a registry by kind, owned: storing a second factory for a kind deletes the
// first. A kind may hold null (a registrar out of memory), which reads as no factory.
template <class Type, class Factory> class ZKOwnedFactoryMap
{
public:
    ZKOwnedFactoryMap() = default;
    ZKOwnedFactoryMap(ZKOwnedFactoryMap const&) = delete;
    ZKOwnedFactoryMap& operator=(ZKOwnedFactoryMap const&) = delete;
    ~ZKOwnedFactoryMap()
    {
        for (Entry& entry : mFactories)
        {
            delete entry.second;
        }
    }

    void set(Type type, Factory* factory)
    {
        Factory*& slot = mFactories[type];
        delete slot;
        slot = factory;
    }
    // The factory of the kind the description names under typeKey; null without one.
    Factory* find(IZKPropertyMap const& description, ZKPropertyKey const& typeKey) const
    {
        Type const* const type = description.getPropertyPointerConst<Type>(typeKey);
        if (type == nullptr)
        {
            return nullptr;
        }
        auto const found = mFactories.find(*type);
        return found != mFactories.end() ? found->second : nullptr;
    }

private:
    static constexpr eAllocBucket kAllocBucketNodes = kAllocBucketLoading;
    using Entry = std::pair<Type const, Factory*>;

    std::map<Type, Factory*, std::less<Type>, ZKAllocator<Entry, kAllocBucketNodes>> mFactories;
};
