/*
 * Finds or creates a per-map value in two steps: guidMapOf supplies the map's state table, and
 * getStoredValue looks up the state's id there, inserting the default on first use. Later calls
 * with the same map and id reach the same value.
 */
#include "logic/ZKStoredPropertyMapState.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/GUIDMap.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

namespace
{
constexpr eAllocBucket kAllocBucketMap = kAllocBucketLoading;
constexpr eAllocBucket kAllocBucketMapValue = kAllocBucketQueries;
constexpr eAllocBucket kAllocBucketStates = kAllocBucketLoading;

// The map's own "GUIDMap", added when it has none; null when no memory can be had.
GUIDMap* guidMapOf(IZKPropertyMap& map)
{
    auto const* held = map[kGUIDMapToken].tryGet<ZKURefCountedPtr<GUIDMap>>();
    if (held != nullptr && *held)
    {
        return held->get();
    }
    // The pointer's reference frees the new table if wrapping it in a value fails; once added, the
    // property keeps it alive after this function returns.
    ZKURefCountedPtr<GUIDMap> const created(new (kAllocBucketMap) GUIDMap());
    ZKPropertyValue* const value =
        created ? ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketMapValue, created)
                : nullptr;
    if (value == nullptr)
    {
        return nullptr;
    }
    map.addProperty(kGUIDMapToken, value);
    return created.get();
}
} // namespace

// Lookup goes by id alone, so two states used on one map need different ids or they would share a
// value.
template <class T> T& ZKStoredPropertyMapState<T>::getStoredValue(IZKPropertyMap& map) const
{
    GUIDMap* const states = guidMapOf(map);
    ZKPropertyValue* value = states != nullptr ? states->find(mId) : nullptr;
    if (states != nullptr && value == nullptr)
    {
        value = ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketStates, mDefault);
        if (value != nullptr)
        {
            states->insert(mId, value);
        }
    }
    // The fallback is the payload of the shared null property, so callers get a usable reference
    // even when allocation failed.
    return value != nullptr ? value->get<T>() : ZKPropertyValue::getNullProperty().get<T>();
}

// The template's body is visible only in this source file, so a further type needs its own
// instantiation here and an extern declaration in the header.
template class ZKStoredPropertyMapState<bool>;
template class ZKStoredPropertyMapState<int>;
