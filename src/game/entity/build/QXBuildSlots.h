#pragma once
#include "core/math/ZKEntityCollector.h"

class IZKEntity;
class IZKPropertyMap;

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
};
