/*
 * Looks up the object's record and the animal's own through the same slot at each check, then
 * compares the forward yaws of the two live entities.
 */
#include "logic/rules/ZKPerceptionInfoOrientationComparison.h"

#include "entity/IZKEntity.h"
#include "entity/ZKPerceptionInfo.h"

#include <cmath>

namespace
{
IZKEntity const* entityOf(ZKPerceptionInfo const* record)
{
    return record != nullptr ? ZKPerceptionInfoSlot::resolve(*record) : nullptr;
}
} // namespace

bool ZKPerceptionInfoOrientationComparison::compare()
{
    IZKEntity const* const object = entityOf(mSlot.get());
    IZKEntity const* const animal = entityOf(mSlot.get(ePerceptionInfo_Self));
    if (object == nullptr || animal == nullptr)
    {
        return false;
    }
    float const difference =
        object->getWorldTransform().getAxisForwardYaw() - animal->getWorldTransform().getAxisForwardYaw();
    // Yaws of 0.40 and 0.55 differ by 0.15 and match; 0.40 and 0.60 differ by 0.20 and do not.
    return std::fabs(difference) < kTolerance;
}
