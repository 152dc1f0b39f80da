#pragma once
#include "core/memory/ZKAllocator.h"
#include "property/value/ZKPropertyMapAccessorsWithoutMapImplementation.h"

#include <vector>

// A map over its own map and the maps it inherits from, its archetypes. Reads ask the own map
// first, then each archetype in the order added; an archetype that has archetypes of its own
// searches them before the next one is asked. Writes, size and visits concern the own map only.
class ZKArchetypePropertyMap final : public ZKPropertyMapAccessorsWithoutMapImplementation
{
public:
    // The own map is a new, empty one.
    explicit ZKArchetypePropertyMap(ZKUResourceName const& name);
    ZKArchetypePropertyMap(ZKUResourceName const& name, ZKURefCountedPtr<IZKPropertyMap> ownMap);
    ZKArchetypePropertyMap(ZKArchetypePropertyMap const&) = delete;
    ZKArchetypePropertyMap& operator=(ZKArchetypePropertyMap const&) = delete;

    // Null is ignored.
    void addArchetype(ZKURefCountedConstPtr<IZKPropertyMap> archetype);
    void reserveArchetypes(unsigned long count) { mArchetypes.reserve(count); }
    unsigned long getNumArchetypes() const { return mArchetypes.size(); }
    ZKURefCountedPtr<IZKPropertyMap> const& getOwnMap() const { return mOwnMap; }

    void clear() override;
    ZKPropertyValue* find(ZKPropertyKey const& key) override;
    ZKPropertyValue const* find(ZKPropertyKey const& key) const override;
    void insert(ZKPropertyKey const& key, ZKPropertyValue* value) override;
    void erase(ZKPropertyKey const& key) override;
    void addPropertyInPlace(ZKPropertyKey const& key, ZKPropertyValue*& value) override;

    // True when the own map and every archetype are empty.
    bool empty() const override;
    unsigned long size() const override;
    void reserve(unsigned long count) override;
    void acceptPropertyVisitor(IZKPropertyVisitor& visitor) const override;
    // The own map's values, then each archetype's.
    void getProperties(ZKPropertyKey const& key, PropertyValueList& out) const override;

private:
    static constexpr eAllocBucket kAllocBucketArchetypes = kAllocBucketLoading;

    // Null only when no memory could be had for it: then reads see the archetypes alone and
    // writes are dropped.
    ZKURefCountedPtr<IZKPropertyMap> mOwnMap;
    std::vector<ZKURefCountedConstPtr<IZKPropertyMap>,
                ZKAllocator<ZKURefCountedConstPtr<IZKPropertyMap>, kAllocBucketArchetypes>>
        mArchetypes;
};
