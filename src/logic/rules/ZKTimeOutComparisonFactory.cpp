/*
 * Builds a comparison even from a null description, which counts as a timeout of 0.
 */
#include "logic/rules/ZKTimeOutComparisonFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKTimeOutComparison.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

IZKComparison* ZKTimeOutComparisonFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    unsigned int const timeout = description ? description->getUnsignedInt(kTimeInMsToken, 0u) : 0u;
    // The wait starts here, as the constructor takes the current game time as its start.
    return new (kAllocBucketGeneral) ZKTimeOutComparison(mTimekeeper, timeout);
}
