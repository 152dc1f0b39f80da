#include "game/entity/build/QXBuildSlots.h"

#include "core/math/ZKEntityHandle.h"
#include "entity/IZKEntity.h"
#include "entity/attachment/IZKEntityAttachmentComponent.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyValue.h"

bool QXBuildSlots::isSlot(IZKPropertyMap const& entity)
{
    return entity[kBuildingPointToken].getBaseValue() != nullptr;
}

IZKEntity* QXBuildSlots::itemOf(IZKPropertyMap const& slot)
{
    ZKEntityHandle const* const held = slot.getPropertyPointerConst<ZKEntityHandle>(kSpawnedEntityToken);
    if (held == nullptr)
    {
        return nullptr;
    }
    ZKEntityHandle item = *held;
    return item.operator->();
}

ZKEntityCollector QXBuildSlots::attachedTo(IZKEntity& entity)
{
    ZKEntityCollector attached;
    auto const* const component =
        entity.getCheckedPointer<ZKURefCountedPtr<IZKEntityAttachmentComponent>>(kAttachmentComponentToken);
    if (component != nullptr && *component)
    {
        (*component)->collectEntitiesAttachedTo(attached);
    }
    return attached;
}
