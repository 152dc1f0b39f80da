/*
 * Finds shared property maps by name, loading a map on its first request and handing out the held
 * one afterwards. Each form of name ends in the wide-token lookup, which checks the length, lowers
 * the case and calls load() when nothing is held. Loading may expand archetypes, which come back
 * through the same lookup; the set of names in progress stops that recursion when a name recurs.
 * Held maps are reference counted, so dropping one from the cache does not end it for its other
 * holders.
 */
#include "property/cache/ZKUPropertyMapCache.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKStaticUnicodeString.h"
#include "core/string/ZKStringToken.h"
#include "property/cache/ZKArchetypeExpander.h"
#include "property/cache/ZKArchetypePropertyMap.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVisitor.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/IZKUResourceManager.h"

#include <memory>

ZKUPropertyMapCache::~ZKUPropertyMapCache()
{
    clearCache();
}

// Callers check the length with acceptsName() first, as the name passes through a buffer of fixed
// size.
ZKUnicodeStringToken ZKUPropertyMapCache::lowerCaseKey(ZKUnicodeString const& name)
{
    ZKStaticUnicodeString<kMaxNameLength> lower(name);
    lower.toLower();
    return ZKUnicodeStringToken(lower);
}

// The limit itself is already too long: with a limit of 500, a name of 499 characters passes and
// one of 500 is refused.
bool ZKUPropertyMapCache::acceptsName(unsigned long length, unsigned long limit) const
{
    if (length < limit)
    {
        return true;
    }
    ZKString message;
    message.printf("A description name of %lu characters is refused: at most %lu fit.", length, limit - 1);
    mErrors.report(message.c_str());
    return false;
}

ZKURefCountedPtr<IZKPropertyMap> ZKUPropertyMapCache::findDescription(ZKUnicodeStringToken const& name)
{
    if (!acceptsName(name.getStr().length(), kMaxNameLength))
    {
        return nullptr;
    }
    ZKUnicodeStringToken const key = lowerCaseKey(name.getStr());
    auto const found = mDescriptions.find(key);
    if (found != mDescriptions.end())
    {
        return found->second;
    }
    return load(key);
}

// Expects a key already lowered, so that spellings differing only in case meet in the same entry
// of mLoading.
ZKURefCountedPtr<IZKPropertyMap> ZKUPropertyMapCache::load(ZKUnicodeStringToken const& key)
{
    // If a names b and b names a, load(a) leads to load(b), which asks for a again. That insertion
    // fails, null comes back, and b is expanded without a.
    if (!mLoading.insert(key).second)
    {
        ZKString text;
        text.convert(key.getStr().c_str());
        ZKString message;
        message.printf("Description \"%s\" names itself as an archetype, directly or through others; "
                       "that archetype is left out.",
                       text.c_str());
        mErrors.report(message.c_str());
        return nullptr;
    }
    ZKURefCountedPtr<IZKPropertyMap> map =
        mManager.loadTyped<IZKPropertyMap>(ZKUResourceName(key), true, kResourceTypePMap);
    // The XML loader expands the archetypes it reads; a binary description comes unexpanded.
    if (map && dynamic_cast<ZKArchetypePropertyMap*>(map.get()) == nullptr)
    {
        // The expander returns either this same map or a new one that holds its own reference to
        // it, so replacing the pointer does not free the loaded map.
        map = ZKURefCountedPtr<IZKPropertyMap>(ZKArchetypeExpander(*this).expandArchetypes(map.get(), ZKUResourceName(key)));
    }
    // Must come after the expansion, since the name has to stay marked while its archetypes load,
    // and must also run after a failed load, or later requests would be refused as loops.
    mLoading.erase(key);
    // A failed load is not remembered, so the next request tries again.
    if (map)
    {
        mDescriptions.emplace(key, map);
    }
    return map;
}

ZKURefCountedPtr<IZKPropertyMap> ZKUPropertyMapCache::findDescription(ZKUResourceName const& name)
{
    return findDescription(name.getToken());
}

ZKURefCountedPtr<IZKPropertyMap> ZKUPropertyMapCache::findDescription(ZKStringToken const& name)
{
    if (!acceptsName(name.getStr().length(), kMaxEightBitNameLength))
    {
        return nullptr;
    }
    // The checked limit is also this buffer's size. The widened name then takes the same path as
    // any wide name.
    ZKStaticUnicodeString<kMaxEightBitNameLength> wide;
    wide.convert(name.getStr().c_str());
    return findDescription(ZKUnicodeStringToken(wide));
}

// Maps already handed out, also those serving as archetypes, stay alive through their references.
// The next request for the name loads it anew.
void ZKUPropertyMapCache::removeDescription(ZKUResourceName const& name)
{
    if (!acceptsName(name.getStr().length(), kMaxNameLength))
    {
        return;
    }
    auto const found = mDescriptions.find(lowerCaseKey(name.getStr()));
    if (found != mDescriptions.end())
    {
        mDescriptions.erase(found);
    }
}

void ZKUPropertyMapCache::clearCache()
{
    mDescriptions.clear();
}

void ZKUPropertyMapCache::acceptPropertyVisitor(IZKPropertyVisitor& visitor) const
{
    ZKURefCountedPtr<IZKPropertyVector> const vector(new (kAllocBucketGeneral)
                                                         ZKPropertyVector(mDescriptions.size()));
    if (!vector)
    {
        return;
    }
    // Only the maps are added; their keys are not passed to the visitor.
    for (auto const& [key, map] : mDescriptions)
    {
        ZKPropertyValue* const value =
            ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, map);
        if (value != nullptr)
        {
            vector->addProperty(kPropertyType_propertymap, value);
        }
    }
    // The value is destroyed when this method returns, so the visitor must not keep a pointer to
    // it.
    std::unique_ptr<ZKPropertyValue> const value(
        ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, vector));
    if (value)
    {
        visitor.handleProperty(kDescriptionsToken, kPropertyType_propertyvector, *value);
    }
}
