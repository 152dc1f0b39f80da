#pragma once
#include "core/math/ZKEntityCollector.h"
#include "entity/IZKEntityGroup.h"

class IZKEntity;
class IZKPropertyMap;
class IZKSettingManager;
class ZKPropertyKey;

// What build mode reads of slots and items: a slot is an entity with "BuildingPoint", its item the
// entity its "SpawnedEntity" resolves to.
class QXBuildSlots
{
public:
    static bool isSlot(IZKPropertyMap const& entity);
    // Null when the slot is empty or its item is gone.
    static IZKEntity* itemOf(IZKPropertyMap const& slot);
    // The entities attached to the entity ("AttachmentComponent"), in attachment order.
    static ZKEntityCollector attachedTo(IZKEntity& entity);
    // The current setting's entities that carry the property (none without a setting), appended to
    // found, which keeps its room from call to call.
    static void findEntitiesWith(IZKSettingManager const& settings, ZKPropertyKey const& key,
                                 IZKEntityGroup::EntityList& found);
    static IZKEntityGroup::EntityList entitiesWith(IZKSettingManager const& settings, ZKPropertyKey const& key);
};
