/*
 * Builds the float test first, then the comparison that takes ownership of it; without a
 * description or a float test the result is null.
 */
#include "logic/rules/ZKPerceptionInfoTimeSinceReachableComparisonFactory.h"

#include "core/math/ZKUTimekeeper.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKPerceptionInfoTimeSinceReachableComparison.h"
#include "logic/rules/ZKVariableTableRef.h"

IZKComparison*
ZKPerceptionInfoTimeSinceReachableComparisonFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    ZKEntityHandle entity = ZKComparisonDescription::readEntity(*description);
    // description is passed on without a move: arguments are evaluated in no fixed order, so a
    // move could empty it before *description is read, and the comparison below still needs it.
    ZKFloatComparison* const test =
        ZKFloatComparisonFactory::create(entity, description, ZKVariableTableRef::read(*description));
    return test != nullptr
               ? new (kAllocBucketGeneral)
                     ZKPerceptionInfoTimeSinceReachableComparison(std::move(description), test, mTimekeeper)
               : nullptr;
}
