#pragma once
#include "property/binary/IZKMapper.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVisitor.h"

// Fills a map with the visited properties, each converted by the factory of its key; a property
// without a factory, or whose factory makes nothing, is left out. Factory is either direction's.
template <class Factory> class ZKPropertyMapConverter final : public IZKPropertyVisitor
{
public:
    ZKPropertyMapConverter(IZKPropertyMap& target, eAllocBucket bucket,
                           IZKMapper<ZKPropertyKey, Factory*> const& keyMapper)
        : mTarget(target), mBucket(bucket), mKeyMapper(keyMapper)
    {
    }

    void handleProperty(ZKPropertyKey const& key, ZKPropertyType, ZKPropertyValue const& value) override
    {
        Factory const* const factory = mKeyMapper.getValue(key);
        if (factory == nullptr)
        {
            return;
        }
        ZKPropertyValue* const converted = factory->create(mBucket, value);
        if (converted != nullptr)
        {
            mTarget.addProperty(key, converted);
        }
    }

private:
    IZKPropertyMap& mTarget;
    eAllocBucket mBucket;
    IZKMapper<ZKPropertyKey, Factory*> const& mKeyMapper;
};
