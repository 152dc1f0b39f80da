/*
 * Tests one bool property of the picked entity against a wanted value.
 */
#include "entity/ZKEntityMatchesBooleanFlagRayPickOperator.h"

#include "entity/IZKEntity.h"
#include "physics/ZKRayPickOutput.h"

bool ZKEntityMatchesBooleanFlagRayPickOperator::operator()(ZKRayPickOutput const& output) const
{
    IZKEntity const* const entity = output.entity.getConst();
    // The default is the opposite of the wanted value: with true wanted, a missing key reads false
    // and fails.
    return entity != nullptr && entity->getBool(mKey, !mWanted) == mWanted;
}
