/*
 * Keeps where an animal is moving and in which mode, resolving targets through its perception
 * slots at each call instead of storing entities. A mover polls hasChanged and acknowledges with
 * clearChanged, which remembers the target's GUID. Without a perception container the slot lookups
 * yield null and the getters fall back to default values.
 */
#include "ai/JVRMovementInfo.h"

#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector3.h"
#include "entity/IZKEntity.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"

#include <algorithm>
#include <utility>

JVRMovementInfo::JVRMovementInfo(ZKURefCountedPtr<ZKPerceptionInfoContainer> perception)
    : mPerception(std::move(perception))
{
}

ZKPerceptionInfo* JVRMovementInfo::recordIn(ePerceptionInfoTypes slot) const
{
    return mPerception && slot != ePerceptionInfo_None ? mPerception->getPerceptionInfo(slot) : nullptr;
}

IZKEntity* JVRMovementInfo::entityIn(ePerceptionInfoTypes slot) const
{
    ZKPerceptionInfo* const record = recordIn(slot);
    return record != nullptr ? record->object.operator->() : nullptr;
}

// A new target is found by comparing GUIDs, so refilling the slot counts as a change without any
// setter call. If GUID 7 was acknowledged and the slot now holds 9, this stays true until
// clearChanged stores 9.
bool JVRMovementInfo::hasChanged() const
{
    ZKPerceptionInfo const* const record = recordIn(mMoveTargetType);
    if (record != nullptr && record->object.getGUID() != mLastMoveTargetGUID)
    {
        return true;
    }
    return mChanged;
}

void JVRMovementInfo::clearChanged()
{
    // With an empty slot the old GUID is kept, so the same target coming back is not seen as new.
    if (ZKPerceptionInfo const* const record = recordIn(mMoveTargetType))
    {
        mLastMoveTargetGUID = record->object.getGUID();
    }
    mChanged = false;
}

void JVRMovementInfo::setMoveTargetType(ePerceptionInfoTypes type)
{
    mMoveTargetType = type;
    if (mPerception)
    {
        // Copies the record found now; None or an empty slot passes null.
        mPerception->setPerceptionInfo(ePerceptionInfo_MoveTarget, recordIn(type));
    }
}

ZKUTransform JVRMovementInfo::getMoveTarget() const
{
    IZKEntity const* const entity = entityIn(mMoveTargetType);
    // A default transform stands for no target, so callers that must tell the two apart use
    // hasMoveTarget.
    return entity != nullptr ? entity->getWorldTransform() : ZKUTransform();
}

IZKEntity* JVRMovementInfo::getMoveTargetAsEntity() const
{
    return entityIn(mMoveTargetType);
}

ZKUTransform JVRMovementInfo::getAlignmentTarget() const
{
    IZKEntity const* const entity = entityIn(mAlignmentTargetType);
    return entity != nullptr ? entity->getWorldTransform() : ZKUTransform();
}

void JVRMovementInfo::setMoveMode(ZKMovementModeTypes::eMovementModes mode)
{
    mMoveMode = mode;
    mChanged = true;
}

ZKUVector3 JVRMovementInfo::getMoveStartPos() const
{
    IZKEntity const* const entity = entityIn(ePerceptionInfo_LocomotionStartPoint);
    return entity != nullptr ? entity->getWorldTransform().getTranslation() : ZKUVector3();
}

bool JVRMovementInfo::isMoveStartPosValid() const
{
    return recordIn(ePerceptionInfo_LocomotionStartPoint) != nullptr;
}

void JVRMovementInfo::removeAnimalInfo(ZKPerceptionInfo* record)
{
    // Takes out the first match only; an unknown record is ignored.
    auto const found = std::ranges::find(mAnimals, record);
    if (found != mAnimals.end())
    {
        mAnimals.erase(found);
    }
}
