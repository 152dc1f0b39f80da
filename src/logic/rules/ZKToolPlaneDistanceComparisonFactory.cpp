/*
 * Checks the description, builds a float test from it, and wraps the two in a comparison that also
 * gets the settings and cameras.
 */
#include "logic/rules/ZKToolPlaneDistanceComparisonFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKToolPlaneDistanceComparison.h"
#include "logic/rules/ZKVariableTableRef.h"

IZKComparison* ZKToolPlaneDistanceComparisonFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    // The null check must come first, since canBuild is given the dereferenced description.
    if (!description ||
        !ZKComparisonDescription::canBuild(*description, "ToolPlaneDistanceComparison", nullptr, mpErrors))
    {
        return nullptr;
    }
    ZKEntityHandle entity = ZKComparisonDescription::readEntity(*description);
    // Built before the description is moved into the comparison below, because the test is made
    // from it too.
    ZKFloatComparison* const test =
        ZKFloatComparisonFactory::create(entity, description, ZKVariableTableRef::read(*description));
    return test != nullptr
               ? new (static_cast<eAllocBucket>(13))
                     ZKToolPlaneDistanceComparison(std::move(description), test, mSettings, mCameras)
               : nullptr;
}
