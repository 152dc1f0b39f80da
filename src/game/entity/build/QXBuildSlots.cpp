/*
 * Answers from an entity's properties whether it is a slot, which item it holds and what is
 * attached to it, and searches the current setting for entities with a given property. There is no
 * state here: all answers are read afresh. Missing properties, components or settings give null or
 * an empty result, so callers can loop without testing first.
 */
#include "game/entity/build/QXBuildSlots.h"

#include "core/math/ZKEntityHandle.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/IZKEntityOperator.h"
#include "entity/attachment/IZKEntityAttachmentComponent.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyValue.h"

namespace
{
// Accepts the entities that carry the property.
class WithProperty final : public IZKEntityOperator
{
public:
    explicit WithProperty(ZKPropertyKey const& key) : mKey(key) {}
    bool operateOnEnt(IZKEntity& entity) override
    {
        // Only the presence of the property counts, not its value: one that holds false or 0 is
        // accepted as well.
        return static_cast<IZKPropertyMap const&>(entity)[mKey].getBaseValue() != nullptr;
    }

private:
    ZKPropertyKey mKey;
};
} // namespace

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
    // The handle is resolved on a copy, which leaves the one in the const slot as it is. The
    // result can be null even though the slot has a handle.
    ZKEntityHandle item = *held;
    return item.operator->();
}

ZKEntityCollector QXBuildSlots::attachedTo(IZKEntity& entity)
{
    ZKEntityCollector attached;
    auto const* const component =
        entity.getCheckedPointer<ZKURefCountedPtr<IZKEntityAttachmentComponent>>(kAttachmentComponentToken);
    // Two things can be missing, the property and the component it points to; in both cases the
    // collection stays empty.
    if (component != nullptr && *component)
    {
        (*component)->collectEntitiesAttachedTo(attached);
    }
    return attached;
}

void QXBuildSlots::findEntitiesWith(IZKSettingManager const& settings, ZKPropertyKey const& key,
                                    IZKEntityGroup::EntityList& found)
{
    IZKSetting const* const setting = settings.getSetting();
    IZKEntityMgr* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    if (entities != nullptr)
    {
        WithProperty test(key);
        // Nothing is cleared first, so a caller that uses its list again has to empty it unless it
        // wants the results added together.
        entities->findMatchingEntities(test, found);
    }
}

IZKEntityGroup::EntityList QXBuildSlots::entitiesWith(IZKSettingManager const& settings, ZKPropertyKey const& key)
{
    IZKEntityGroup::EntityList found;
    findEntitiesWith(settings, key, found);
    return found;
}
