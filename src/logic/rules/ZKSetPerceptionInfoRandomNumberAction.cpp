/*
 * Writes either a random fraction or a reset mark into the slot's record, the choice being settled
 * at construction.
 */
#include "logic/rules/ZKSetPerceptionInfoRandomNumberAction.h"

#include "core/math/ZKRuntimeRand.h"
#include "entity/ZKPerceptionInfo.h"
#include "property/keys/ZKPropKeys.h"

ZKSetPerceptionInfoRandomNumberAction::ZKSetPerceptionInfoRandomNumberAction(
    ZKURefCountedConstPtr<IZKPropertyMap> description)
    : mSlot(std::move(description)), mReset(mSlot.getDescription().getBool(kResetValueToken, false))
{
}

void ZKSetPerceptionInfoRandomNumberAction::execute()
{
    if (ZKPerceptionInfo* const record = mSlot.get())
    {
        // The casts make this a floating-point division; in integers each draw below kRandMax
        // would give 0.
        record->randomNumber =
            mReset ? -1.0f
                   : static_cast<float>(ZKRuntimeRand::rand()) / static_cast<float>(ZKRuntimeRand::kRandMax);
    }
}
