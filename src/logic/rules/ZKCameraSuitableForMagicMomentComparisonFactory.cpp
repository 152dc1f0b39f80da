/*
 * Turns a rule description into a newly allocated camera test. A null description is accepted and
 * gives the same test as one that sets neither flag: both the expected value and elevated cameras
 * default to true.
 */
#include "logic/rules/ZKCameraSuitableForMagicMomentComparisonFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKCameraSuitableForMagicMomentComparison.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

IZKComparison*
ZKCameraSuitableForMagicMomentComparisonFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    bool const expected = description ? description->getBool(kTestValueBoolToken, true) : true;
    bool const allowElevated = description ? description->getBool(kAllowElevatedCameraToken, true) : true;
    return new (kAllocBucketGeneral)
        ZKCameraSuitableForMagicMomentComparison(expected, allowElevated, mSettings);
}
