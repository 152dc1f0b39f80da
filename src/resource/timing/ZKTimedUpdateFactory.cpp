/*
 * Builds a timed update in two steps: a comparison that knows the timing rule, then a
 * ZKTimedUpdate around it. The public methods differ in the comparison they choose and share wrap
 * for the second step.
 */
#include "resource/timing/ZKTimedUpdateFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKRandomCountdownComparison.h"
#include "logic/rules/ZKTimeOutComparison.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/timing/ZKTimedUpdate.h"

ZKTimedUpdate* ZKTimedUpdateFactory::createConstant(unsigned int ms) const
{
    return wrap(new (kAllocBucketGeneral) ZKTimeOutComparison(mTimekeeper, ms));
}

ZKTimedUpdate* ZKTimedUpdateFactory::createConstant(IZKPropertyMap const& description) const
{
    return createConstant(description.getUnsignedInt(kTimeInMsToken, 0u));
}

ZKTimedUpdate* ZKTimedUpdateFactory::createRandom(IZKPropertyMap& description) const
{
    // The first countdown does not start below the minimum, and each run-out counts as due.
    return wrap(new (kAllocBucketGeneral) ZKRandomCountdownComparison(
        &description, kMinimumBlockingTimeToken, kMaximumBlockingTimeToken, false, true, mTimekeeper));
}

// Takes over the comparison in every case, so callers can pass the result of new straight in. A
// null one means its allocation failed and is passed on as null.
ZKTimedUpdate* ZKTimedUpdateFactory::wrap(IZKComparison* comparison)
{
    if (comparison == nullptr)
    {
        return nullptr;
    }
    ZKTimedUpdate* const update = new (kAllocBucketGeneral) ZKTimedUpdate(comparison);
    if (update == nullptr)
    {
        // No update exists to own the comparison, so it is deleted here.
        delete comparison;
    }
    return update;
}
