/*
 * Serves property maps from a plain public map that tests fill directly, and hands them all to a
 * visitor as one vector property. Lookups by resource name go on to a token overload, and the
 * Unicode one searches the map. Visits are counted across calls, and clearing the maps leaves that
 * count alone.
 */
#pragma once
// A property-map cache of build item descriptions for the slot tests and benchmarks.
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKStaticUnicodeString.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "property/cache/IZKUPropertyMapCache.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVisitor.h"
#include "property/value/ZKPropertyValue.h"
#include "property/value/ZKPropertyVector.h"

#include <map>
#include <memory>
#include <string>

// Descriptions by lower-case name; counts how often its descriptions are visited.
class SlotTestCache final : public IZKUPropertyMapCache
{
public:
    void acceptPropertyVisitor(IZKPropertyVisitor& visitor) const override
    {
        ++visits;
        ZKURefCountedPtr<IZKPropertyVector> const list(new (kAllocBucketGeneral) ZKPropertyVector());
        for (auto const& [name, map] : maps)
        {
            list->addProperty(kPropertyType_propertymap,
                              ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, map));
        }
        std::unique_ptr<ZKPropertyValue> const value(
            ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, list));
        // The list is built anew for each visit and the value is freed on return, so a visitor
        // must not keep the reference.
        visitor.handleProperty(kDescriptionsToken, kPropertyType_propertyvector, *value);
    }
    void clearCache() override { maps.clear(); }
    void removeDescription(ZKUResourceName const&) override {}
    ZKURefCountedPtr<IZKPropertyMap> findDescription(ZKUResourceName const& name) override
    {
        return findDescription(name.getToken());
    }
    // Finds nothing whatever the maps hold; entries are reached through the Unicode overload.
    ZKURefCountedPtr<IZKPropertyMap> findDescription(ZKStringToken const&) override { return nullptr; }
    ZKURefCountedPtr<IZKPropertyMap> findDescription(ZKUnicodeStringToken const& name) override
    {
        // Only the requested name is lowered, so a key stored with capitals would never match.
        ZKStaticUnicodeString<256> lower(name.getStr());
        lower.toLower();
        auto const found = maps.find(std::u16string(lower.c_str()));
        return found != maps.end() ? found->second : nullptr;
    }

    std::map<std::u16string, ZKURefCountedPtr<IZKPropertyMap>> maps;
    mutable int visits = 0;
};
