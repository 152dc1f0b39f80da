/*
 * Builds the float test from the description first and then wraps it with the tracker, giving null
 * when the description or either object is missing.
 */
#include "ai/JVRNumberOfAnimalsHandFeedingComparisonFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVRNumberOfAnimalsHandFeedingComparison.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKFloatComparison.h"
#include "logic/rules/ZKVariableTableRef.h"

IZKComparison*
JVRNumberOfAnimalsHandFeedingComparisonFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    ZKEntityHandle entity = ZKComparisonDescription::readEntity(*description);
    ZKFloatComparison* const test =
        mFloats.create(entity, description, ZKVariableTableRef::read(*description));
    if (test == nullptr)
    {
        return nullptr;
    }
    IZKComparison* const comparison =
        new (JVRAllocBuckets::kControllers) JVRNumberOfAnimalsHandFeedingComparison(mTracker, test);
    // The test gets its owner only once the comparison exists, so it is freed here when that
    // allocation gives nothing.
    if (comparison == nullptr)
    {
        delete test;
    }
    return comparison;
}
