/*
 * Looks up the file named under mBehaviorKey in the map's behaviour map, loads it and adds it to
 * the entity's map as an archetype. handlePropertyMap makes the checks and returns before changing
 * anything when one fails; recordLoadedFile then stores the file name in a map that belongs to the
 * entity alone.
 */
#include "game/setting/QXSettingBehaviorPropertyAdder.h"

#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "property/cache/ZKArchetypePropertyMap.h"
#include "property/keys/ZKPropKeys.h"
#include "resource/IZKUResourceManager.h"

#include <string>

void QXSettingBehaviorPropertyAdder::handlePropertyMap(IZKPropertyMap& map) const
{
    // Holding this reference keeps the map that file points into alive, even after
    // recordLoadedFile replaces the entity's entry.
    ZKURefCountedConstPtr<IZKPropertyMap> const behaviors = map.getPropertyMapConst(kSettingBehaviorMapToken, nullptr);
    ZKUnicodeStringToken const* const file =
        behaviors ? behaviors->getPropertyPointerConst<ZKUnicodeStringToken>(mBehaviorKey) : nullptr;
    if (file == nullptr || file->getStr().empty())
    {
        return;
    }
    std::string narrowed;
    // Used for the error text alone; the load takes the full UTF-16 name. A unit from 0x80 up
    // becomes '?', so "café" is reported as "caf?".
    for (char16_t const* unit = file->getStr().c_str(); *unit != 0; ++unit)
    {
        narrowed += static_cast<char>(*unit < 0x80 ? *unit : u'?');
    }
    // Null for a map of another class; the load is then skipped, and both failures share the
    // report below.
    auto* const entity = dynamic_cast<ZKArchetypePropertyMap*>(&map);
    ZKURefCountedConstPtr<IZKPropertyMap> const behavior =
        entity != nullptr ? mResources.loadTypedConst<IZKPropertyMap>(ZKUResourceName(file->getStr()), true,
                                                                      IZKPropertyMap::getStaticResourceType())
                          : nullptr;
    if (!behavior)
    {
        mErrors.report(("Setting behaviour \"" + narrowed + "\" is not added to the entity: " +
                        (entity == nullptr ? "its map takes no archetypes." : "the file does not load."))
                           .c_str());
        return;
    }
    entity->addArchetype(behavior);
    recordLoadedFile(*entity, behaviors, *file);
}

// The description, and with it its "SettingBehaviorMap", is shared by every entity of its kind: the
// entity gets a map of its own over that one, which records the file.
void QXSettingBehaviorPropertyAdder::recordLoadedFile(ZKArchetypePropertyMap& entity,
                                                      ZKURefCountedConstPtr<IZKPropertyMap> const& behaviors,
                                                      ZKUnicodeStringToken const& file)
{
    ZKURefCountedPtr<ZKArchetypePropertyMap> const own(
        new (kAllocBucketGeneral) ZKArchetypePropertyMap(ZKUResourceName(u"SettingBehaviorMap")));
    // The other keys stay readable through the archetype, while the write below lands in own.
    own->addArchetype(behaviors);
    own->setProperty(kLoadedSettingFileToken, file, kAllocBucketGeneral);
    entity.setProperty(kSettingBehaviorMapToken, ZKURefCountedPtr<IZKPropertyMap>(own), kAllocBucketGeneral);
}
