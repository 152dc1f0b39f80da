/*
 * Guards an operator with a predicate that is checked on the same map first.
 */
#include "logic/ZKPropertyMapOperatorPredicate.h"

#include "core/math/ZKURefCountedPtr.h"
#include <utility>

ZKPropertyMapOperatorPredicate::ZKPropertyMapOperatorPredicate(
    ZKURefCountedPtr<IZKPropertyMapOperator> op, ZKURefCountedPtr<IZKPropertyMapPredicate> predicate,
    ZKURefCountedPtr<IZKPropertyMap> description)
    : mOperator(std::move(op)), mPredicate(std::move(predicate)), mDescription(std::move(description))
{
}

void ZKPropertyMapOperatorPredicate::operate(IZKPropertyMap& map)
{
    // The predicate comes last because its check can change the map, as a countdown does; without
    // an operator no count is used up.
    if (mOperator && mPredicate && mPredicate->check(map))
    {
        mOperator->operate(map);
    }
}
