#pragma once
#include "property/binary/IZKMapper.h"
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"
#include "property/keys/ZKPropertyKey.h"

class IZKErrorHandler;
class IZKPropertyMap;
class IZKUResourceManager;
class ZKUResourceName;

// Turns a map of primitive values into a live map: each property through the factory of its key's
// declared type; properties without one, or whose factory makes nothing, are left out. A map that
// names archetypes ("Archetype", "ArchetypeList") becomes an archetype map over them, loaded
// through the resource manager.
class ZKPropertyMapFromPrimitiveFactory final : public IZKPropertyValueFromPrimitiveFactory
{
public:
    using KeyMapper = IZKMapper<ZKPropertyKey, IZKPropertyValueFromPrimitiveFactory*>;

    ZKPropertyMapFromPrimitiveFactory(KeyMapper const& keyMapper, IZKUResourceManager const& resources,
                                      IZKErrorHandler& errors)
        : mKeyMapper(keyMapper), mResources(resources), mErrors(errors)
    {
    }

    // A new map with no reference taken yet; null when no map could be made.
    IZKPropertyMap* create(IZKPropertyMap const& primitive, ZKUResourceName const& name,
                           eAllocBucket bucket) const;
    // The value's map converted (with an empty name); null for a value holding no map.
    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;

private:
    IZKPropertyMap* expandArchetypes(IZKPropertyMap* map, ZKUResourceName const& name,
                                     eAllocBucket bucket) const;

    KeyMapper const& mKeyMapper;
    IZKUResourceManager const& mResources;
    IZKErrorHandler& mErrors;
};
