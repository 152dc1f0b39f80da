/*
 * Builds an operator guarded by a predicate from the map inside the converted value. That one map
 * serves three purposes: it supplies the operator, describes the predicate to the predicate
 * factory and is handed to the new operator.
 */
#include "property/convert/ZKPropertyMapOperatorPredicateFromPrimitiveFactory.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/IZKPropertyMapPredicateFactory.h"
#include "logic/ZKPropertyMapOperatorPredicate.h"
#include "property/convert/ZKPayload.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue*
ZKPropertyMapOperatorPredicateFromPrimitiveFactory::create(eAllocBucket bucket,
                                                           ZKPropertyValue const& value) const
{
    IZKPropertyMap* const inner = getHeldPropertyMap(value);
    if (inner == nullptr)
    {
        return nullptr;
    }
    // A missing operator is no failure: null is passed on and the predicate operator is still
    // created.
    auto const* op = inner->getCheckedPointer<ZKURefCountedPtr<IZKPropertyMapOperator>>(kOperatorToken);
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket, ZKURefCountedPtr<IZKPropertyMapOperator>(new (bucket) ZKPropertyMapOperatorPredicate(
                    op != nullptr ? *op : nullptr, mPredicates.createPropertyMapPredicate(*inner),
                    ZKURefCountedPtr<IZKPropertyMap>(inner))));
}
