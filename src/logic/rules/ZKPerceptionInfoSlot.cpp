/*
 * Links a test or action to an animal's perception records. Construction reads the container and
 * the slot kind from the description; get() then asks the container for the record at each call,
 * and resolve() turns a record into its entity. getOwnScale() chains the two on the Self record.
 */
#include "logic/rules/ZKPerceptionInfoSlot.h"

#include "entity/IZKEntity.h"
#include "entity/ZKPerceptionInfo.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"

namespace
{
ePerceptionInfoTypes const kNoSlot = ePerceptionInfo_None;
float const kUnscaled = 1.0f;
} // namespace

// description must not be null, as the initialisers dereference it; mDescription is set first
// because both later members read through it.
ZKPerceptionInfoSlot::ZKPerceptionInfoSlot(ZKURefCountedConstPtr<IZKPropertyMap> description)
    : mDescription(std::move(description)),
      mContainer(ZKComparisonDescription::readEntityComponent<ZKPerceptionInfoContainer>(
          *mDescription, kPerceptionInfoContainerToken)),
      mKind(mDescription->getPropertyConst<ePerceptionInfoTypes>(kPerceptionInfoTypeToken, kNoSlot))
{
}

ZKPerceptionInfo* ZKPerceptionInfoSlot::get(ePerceptionInfoTypes kind) const
{
    return mContainer ? mContainer->getPerceptionInfo(kind) : nullptr;
}

IZKEntity const* ZKPerceptionInfoSlot::resolve(ZKPerceptionInfo const& record)
{
    return record.object.isValid() ? record.object.getConst() : nullptr;
}

// The scaled distance tests divide by the square of this: a squared distance of 16 at scale 2 is
// tested as 4.
float ZKPerceptionInfoSlot::getOwnScale() const
{
    ZKPerceptionInfo const* const self = get(ePerceptionInfo_Self);
    IZKEntity const* const animal = self != nullptr ? resolve(*self) : nullptr;
    return animal != nullptr ? animal->getFloat(kEntityScaleToken, kUnscaled) : kUnscaled;
}
