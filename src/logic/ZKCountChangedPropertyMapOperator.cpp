/*
 * Keeps a counter in the operated map and runs an operator when the counter crosses between zero
 * and non-zero.
 */
#include "logic/ZKCountChangedPropertyMapOperator.h"

#include "core/math/ZKURefCountedPtr.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"

#include <algorithm>

namespace
{
constexpr eAllocBucket kAllocBucketCounter = static_cast<eAllocBucket>(65);
}

ZKCountChangedPropertyMapOperator::ZKCountChangedPropertyMapOperator(
    ZKURefCountedPtr<IZKPropertyMap>& description)
    : mDescription(description)
{
}

void ZKCountChangedPropertyMapOperator::operate(IZKPropertyMap& map)
{
    if (!mDescription)
    {
        return;
    }
    int& counter =
        map.getPropertyWithAdd(mDescription->getPropertyKey(kKeyToSetToken), 0, kAllocBucketCounter);
    int const old = counter;
    counter = std::max(old + mDescription->getInt(kIntValueToken, 0), 0);
    // Equal answers mean no crossing. With an "IntValue" of 1, going from 0 to 1 runs the operator
    // and 1 to 2 does not; with -1, going from 1 to 0 runs it.
    if ((old == 0) == (counter == 0))
    {
        return;
    }
    auto const* held = (*mDescription)[kOperatorToken].tryGet<ZKURefCountedPtr<IZKPropertyMapOperator>>();
    // Holds a reference for the call, so the operator survives being replaced in the description.
    ZKURefCountedPtr<IZKPropertyMapOperator> const op = held != nullptr ? *held : nullptr;
    if (op)
    {
        op->operate(map);
    }
}
