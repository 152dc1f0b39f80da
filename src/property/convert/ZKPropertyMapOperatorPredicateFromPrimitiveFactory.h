#pragma once
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"

class IZKPropertyMapPredicateFactory;

// "PropertyMapOperatorPredicate": the converted map's "PropertyMapValue" describes the predicate
// and holds the operator under "Operator"; the description stays with the operator.
class ZKPropertyMapOperatorPredicateFromPrimitiveFactory : public IZKPropertyValueFromPrimitiveFactory
{
public:
    explicit ZKPropertyMapOperatorPredicateFromPrimitiveFactory(
        IZKPropertyMapPredicateFactory const& predicates)
        : mPredicates(predicates)
    {
    }

    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;

private:
    IZKPropertyMapPredicateFactory const& mPredicates;
};
