#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/entity/IZKPropertyMapManipulator.h"
#include "property/keys/ZKPropertyKey.h"

class IZKErrorHandler;
class IZKPropertyMap;
class IZKUResourceManager;
class ZKArchetypePropertyMap;
class ZKUnicodeStringToken;

// Gives an entity the behaviour its description names for the kind of setting being loaded: the
// file under the setting's behaviour key in the description's "SettingBehaviorMap" becomes an
// archetype of the entity's map, and the entity's own "SettingBehaviorMap" names it under
// "LoadedSettingFile". Descriptions without such an entry are left as they are.
class QXSettingBehaviorPropertyAdder : public IZKPropertyMapManipulator
{
public:
    QXSettingBehaviorPropertyAdder(IZKUResourceManager& resources, ZKPropertyKey const& behaviorKey,
                                   IZKErrorHandler& errors)
        : mResources(resources), mBehaviorKey(behaviorKey), mErrors(errors)
    {
    }

    // A file that does not load, or an entity map that takes no archetypes, is reported and skipped.
    void handlePropertyMap(IZKPropertyMap& map) const override;

private:
    static void recordLoadedFile(ZKArchetypePropertyMap& entity, ZKURefCountedConstPtr<IZKPropertyMap> const& behaviors,
                                 ZKUnicodeStringToken const& file);

    IZKUResourceManager& mResources;
    ZKPropertyKey mBehaviorKey;
    IZKErrorHandler& mErrors;
};
