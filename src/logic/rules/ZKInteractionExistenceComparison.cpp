/*
 * Looks up the record, the current setting and its interaction manager on each check; exists()
 * gives the finding and compare() matches it against the expected answer.
 */
#include "logic/rules/ZKInteractionExistenceComparison.h"

#include "entity/ZKPerceptionInfo.h"
#include "game/entity/IZKInteractionManager.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"

bool ZKInteractionExistenceComparison::exists()
{
    using namespace ZKEntityInteractionType;
    ZKPerceptionInfo const* const record = mSlot.get();
    IZKSetting const* const setting = mSettings.getSetting();
    IZKInteractionManager* const interactions =
        setting != nullptr ? setting->getInteractionManager() : nullptr;
    // The record is tested before resolve dereferences it. The false returned here still passes a
    // comparison that expects false.
    if (record == nullptr || interactions == nullptr || ZKPerceptionInfoSlot::resolve(*record) == nullptr)
    {
        return false;
    }
    if (mKind != kNone)
    {
        return interactions->find(mActor, record->object, mKind, kClaim) != nullptr;
    }
    // The object can be at either end, so it is looked up first as target, then as initiator with
    // target and kind left open.
    bool const involved = interactions->findByTarget(record->object, kClaim) != nullptr ||
                          interactions->find(record->object, ZKEntityHandle::Null, kNone, kClaim) != nullptr;
    return involved && (mIncludeMyInteraction || !record->ownInteraction);
}
