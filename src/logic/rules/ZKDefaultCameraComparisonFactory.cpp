/*
 * Allocates a default-camera test, taking a single flag from the description. A null description
 * is no error here: it gives the same test as a description without the flag.
 */
#include "logic/rules/ZKDefaultCameraComparisonFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKDefaultCameraComparison.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

IZKComparison* ZKDefaultCameraComparisonFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    bool const expected = description ? description->getBool(kTestValueBoolToken, true) : true;
    return new (kAllocBucketGeneral) ZKDefaultCameraComparison(expected, mSettings);
}
