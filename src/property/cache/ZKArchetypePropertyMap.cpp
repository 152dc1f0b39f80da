/*
 * Answers property reads from a map of its own and, where that has no value, from a list of
 * inherited maps. Changes go to the own map alone, so maps shared as archetypes are never altered
 * through this class. Without an own map, reads still reach the archetypes, while values handed in
 * for storage are deleted because ownership came with them. A value counts as present when its
 * base value is not null.
 */
#include "property/cache/ZKArchetypePropertyMap.h"

#include "property/value/IZKPropertyVisitor.h"
#include "property/value/ZKPropertyMapFactory.h"

#include <utility>

namespace
{
// The keys of a map, so that they can be removed after the visit.
class KeyCollector final : public IZKPropertyVisitor
{
public:
    // Copies the key only, so the collected list stays valid while the visited map changes.
    void handleProperty(ZKPropertyKey const& key, ZKPropertyType, ZKPropertyValue const&) override
    {
        keys.push_back(key);
    }

    std::vector<ZKPropertyKey, ZKAllocator<ZKPropertyKey, kAllocBucketGeneral>> keys;
};

// Turns the map's answer for a missing key, a value without a base value, into null.
ZKPropertyValue const* stored(IZKPropertyMap const& map, ZKPropertyKey const& key)
{
    ZKPropertyValue const& value = map[key];
    return value.getBaseValue() != nullptr ? &value : nullptr;
}
} // namespace

// Delegates with a newly created map, so both constructors set up the object in one place.
ZKArchetypePropertyMap::ZKArchetypePropertyMap(ZKUResourceName const& name)
    : ZKArchetypePropertyMap(name, ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral))
{
}

ZKArchetypePropertyMap::ZKArchetypePropertyMap(ZKUResourceName const& name,
                                               ZKURefCountedPtr<IZKPropertyMap> ownMap)
    : ZKPropertyMapAccessorsWithoutMapImplementation(name), mOwnMap(std::move(ownMap))
{
}

void ZKArchetypePropertyMap::addArchetype(ZKURefCountedConstPtr<IZKPropertyMap> archetype)
{
    if (archetype)
    {
        mArchetypes.push_back(std::move(archetype));
    }
}

void ZKArchetypePropertyMap::clear()
{
    if (!mOwnMap)
    {
        return;
    }
    // The keys are gathered first because removing entries during the visit would change the map
    // being walked.
    KeyCollector collector;
    mOwnMap->acceptPropertyVisitor(collector);
    for (ZKPropertyKey const& key : collector.keys)
    {
        mOwnMap->removeProperty(key);
    }
}

// Looks in the own map only: the result can be modified, and an inherited value belongs to an
// archetype that others may share. A key found only in an archetype therefore gives null here but
// a value from the const overload.
ZKPropertyValue* ZKArchetypePropertyMap::find(ZKPropertyKey const& key)
{
    if (!mOwnMap)
    {
        return nullptr;
    }
    ZKPropertyValue& value = (*mOwnMap)[key];
    return value.getBaseValue() != nullptr ? &value : nullptr;
}

ZKPropertyValue const* ZKArchetypePropertyMap::find(ZKPropertyKey const& key) const
{
    if (mOwnMap)
    {
        if (ZKPropertyValue const* const own = stored(*mOwnMap, key))
        {
            return own;
        }
    }
    // The first archetype with a value ends the search. If the second and third both hold the key,
    // the second one's value is returned.
    for (ZKURefCountedConstPtr<IZKPropertyMap> const& archetype : mArchetypes)
    {
        if (ZKPropertyValue const* const inherited = stored(*archetype, key))
        {
            return inherited;
        }
    }
    return nullptr;
}

// Takes ownership of value in both branches.
void ZKArchetypePropertyMap::insert(ZKPropertyKey const& key, ZKPropertyValue* value)
{
    if (mOwnMap)
    {
        mOwnMap->addProperty(key, value);
    }
    else
    {
        delete value;
    }
}

void ZKArchetypePropertyMap::erase(ZKPropertyKey const& key)
{
    if (mOwnMap)
    {
        mOwnMap->removeProperty(key);
    }
}

void ZKArchetypePropertyMap::addPropertyInPlace(ZKPropertyKey const& key, ZKPropertyValue*& value)
{
    if (mOwnMap)
    {
        mOwnMap->insert(key, kPropertyType_Unknown, value);
    }
    else
    {
        delete value;
        // Cleared because the caller's own pointer is passed by reference and would otherwise
        // point to the deleted value.
        value = nullptr;
    }
}

// Looks at the archetypes too, unlike size(). With an empty own map and one archetype of three
// properties, size() is 0 yet this returns false.
bool ZKArchetypePropertyMap::empty() const
{
    if (mOwnMap && !mOwnMap->empty())
    {
        return false;
    }
    for (ZKURefCountedConstPtr<IZKPropertyMap> const& archetype : mArchetypes)
    {
        if (!archetype->empty())
        {
            return false;
        }
    }
    return true;
}

unsigned long ZKArchetypePropertyMap::size() const
{
    return mOwnMap ? mOwnMap->size() : 0;
}

void ZKArchetypePropertyMap::reserve(unsigned long count)
{
    if (mOwnMap)
    {
        mOwnMap->reserve(count);
    }
}

void ZKArchetypePropertyMap::acceptPropertyVisitor(IZKPropertyVisitor& visitor) const
{
    if (mOwnMap)
    {
        mOwnMap->acceptPropertyVisitor(visitor);
    }
}

// Does not stop at the first match as find() does: the own map and every archetype are asked in
// turn.
void ZKArchetypePropertyMap::getProperties(ZKPropertyKey const& key, PropertyValueList& out) const
{
    if (mOwnMap)
    {
        mOwnMap->getProperties(key, out);
    }
    for (ZKURefCountedConstPtr<IZKPropertyMap> const& archetype : mArchetypes)
    {
        archetype->getProperties(key, out);
    }
}
