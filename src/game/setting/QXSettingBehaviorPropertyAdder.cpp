#include "game/setting/QXSettingBehaviorPropertyAdder.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "property/cache/ZKArchetypePropertyMap.h"
#include "property/keys/ZKPropKeys.h"
#include "resource/IZKUResourceManager.h"

#include <string>

void QXSettingBehaviorPropertyAdder::handlePropertyMap(IZKPropertyMap& map) const
{
    ZKURefCountedConstPtr<IZKPropertyMap> const behaviors = map.getPropertyMapConst(kSettingBehaviorMapToken, nullptr);
    ZKUnicodeStringToken const* const file =
        behaviors ? behaviors->getPropertyPointerConst<ZKUnicodeStringToken>(mBehaviorKey) : nullptr;
    if (file == nullptr || file->getStr().empty())
    {
        return;
    }
    std::string narrowed;
    for (char16_t const* unit = file->getStr().c_str(); *unit != 0; ++unit)
    {
        narrowed += static_cast<char>(*unit < 0x80 ? *unit : u'?');
    }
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
    // Kept with the entity rather than in the description its kind shares.
    entity->setProperty(kLoadedSettingFileToken, *file, kAllocBucketGeneral);
}
