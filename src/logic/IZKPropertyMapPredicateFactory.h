#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "logic/IZKPropertyMapPredicate.h"

// Makes the predicate a description map names.
class IZKPropertyMapPredicateFactory
{
public:
    virtual ~IZKPropertyMapPredicateFactory() = default;
    // Null when the description names no predicate.
    virtual ZKURefCountedPtr<IZKPropertyMapPredicate>
    createPropertyMapPredicate(IZKPropertyMap& description) const = 0;
};
