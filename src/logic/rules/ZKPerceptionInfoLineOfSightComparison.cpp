/*
 * Decides visibility through early exits in a fixed order: record, graph, object, then ray caster,
 * and only with all four present is a ray cast. The record and the setting are looked up again at
 * each check, while the graph is kept from construction.
 */
#include "logic/rules/ZKPerceptionInfoLineOfSightComparison.h"

#include "core/math/ZKUTransform.h"
#include "entity/IZKEntity.h"
#include "entity/ZKPerceptionInfo.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "physics/IZKWorldRayCast.h"
#include "physics/ZKRayPickOutput.h"
#include "property/keys/ZKPropKeys.h"

namespace
{
// Has static storage because mExpected is a reference that may be bound to this default.
bool const kVisible = true;
} // namespace

ZKPerceptionInfoLineOfSightComparison::ZKPerceptionInfoLineOfSightComparison(
    ZKURefCountedConstPtr<IZKPropertyMap> description, IZKSettingManager const& settings)
    : mSlot(std::move(description)), mSettings(settings),
      mGraph(ZKComparisonDescription::readEntityComponent<IZKBehaviorComponent>(mSlot.getDescription(),
                                                                                kBehaviorComponentToken)),
      mExpected(mSlot.getDescription().getBool(kTestValueBoolToken, kVisible))
{
}

bool ZKPerceptionInfoLineOfSightComparison::isVisible() const
{
    ZKPerceptionInfo const* const record = mSlot.get();
    if (record == nullptr)
    {
        return false;
    }
    // Tested before the object is resolved, so without a graph a filled slot reads visible whether
    // or not its entity still lives.
    if (!mGraph)
    {
        return true;
    }
    IZKEntity const* const object = ZKPerceptionInfoSlot::resolve(*record);
    if (object == nullptr)
    {
        return false;
    }
    IZKSetting const* const setting = mSettings.getSetting();
    IZKWorldRayCast const* const rays = setting != nullptr ? setting->getRayCast() : nullptr;
    if (rays == nullptr)
    {
        return true;
    }
    ZKUVector3 const target = object->getWorldTranslation() + ZKUVector3(0.0f, kTargetRaise, 0.0f);
    ZKRayPickOutput hit;
    if (!rays->castRay(kCollisionLayerAllCollisionsExceptAnimal,
                       mGraph->getHeadBoneTransform().getTranslation(), target, hit))
    {
        return true;
    }
    // Another entity hit at fraction 0.95 leaves the object visible, one hit at 0.5 blocks it; a
    // hit on the object itself counts at any fraction.
    return hit.entity.getGUID() == record->object.getGUID() || hit.fraction >= kVisibleFraction;
}
