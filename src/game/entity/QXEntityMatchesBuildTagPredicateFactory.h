#pragma once
#include "logic/IZKPropertyMapPredicateFactory.h"

class IZKErrorHandler;

// "EntityMatchesBuildTag": "PropertyKey" (the property holding the entity) and "MatchingTag", both
// required; the predicate expects the tag. A description missing either is reported and builds
// nothing.
class QXEntityMatchesBuildTagPredicateFactory final : public IZKPropertyMapPredicateFactory
{
public:
    explicit QXEntityMatchesBuildTagPredicateFactory(IZKErrorHandler& errors) : mErrors(errors) {}

    ZKURefCountedPtr<IZKPropertyMapPredicate> createPropertyMapPredicate(IZKPropertyMap& description) const override;

private:
    IZKErrorHandler& mErrors;
};
