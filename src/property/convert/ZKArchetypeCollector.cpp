/*
 * Loads archetypes by name and adds them to the target map, while keeping a process-wide set of
 * the names being loaded. Loading an archetype can bring another collector to addArchetype before
 * the first call returns, so the set is shared by collectors rather than held in one. A name is in
 * the set just for the length of its load.
 */
#include "property/convert/ZKArchetypeCollector.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStaticUnicodeString.h"
#include "core/string/ZKString.h"
#include "property/cache/ZKArchetypePropertyMap.h"
#include "property/convert/ZKPayload.h"
#include "resource/IZKUResourceManager.h"

#include <functional>
#include <set>

namespace
{
// The names, in lower case, whose loads through any collector have begun and not yet ended.
std::set<ZKUnicodeStringToken, std::less<>, ZKAllocator<ZKUnicodeStringToken, kAllocBucketGeneral>>&
namesLoading()
{
    static std::set<ZKUnicodeStringToken, std::less<>, ZKAllocator<ZKUnicodeStringToken, kAllocBucketGeneral>>
        sNames;
    return sNames;
}
} // namespace

void ZKArchetypeCollector::addArchetype(ZKUnicodeString const& name)
{
    // The lower-case form serves the loop check alone; the load below gets the name as written.
    // Two spellings that differ in case thus count as one name.
    ZKStaticUnicodeString<512> lower(name);
    lower.toLower();
    ZKUnicodeStringToken const key(lower);
    // If A names B and B names A, the inner request for A finds it in the set and is refused; B
    // then finishes, and after it A.
    if (!namesLoading().insert(key).second)
    {
        ZKString text;
        text.convert(key.getStr().c_str());
        ZKString message;
        message.printf("Archetype \"%s\" is named again while it loads; it is left out.", text.c_str());
        mErrors.report(message.c_str());
        return;
    }
    ZKURefCountedConstPtr<IZKPropertyMap> const archetype =
        mResources.loadTypedConst<IZKPropertyMap>(ZKUResourceName(name), true, kResourceTypePMap);
    // Erased once the load is over, so that the same name can be loaded again later, by this map
    // or another.
    namesLoading().erase(key);
    mTarget.addArchetype(archetype);
}

void ZKArchetypeCollector::handleProperty(ZKPropertyKey const&, ZKPropertyType, ZKPropertyValue const& value)
{
    // Elements that hold no wide string are passed over without a report.
    if (ZKUnicodeString const* const name = getPayload<ZKUnicodeString>(value))
    {
        addArchetype(*name);
    }
}
