#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKComparison;
class IZKPropertyMap;

// Builds one kind of comparison from its description.
class IZKComparisonFactory
{
public:
    virtual ~IZKComparisonFactory() = default;
    // A new comparison the caller owns, or null when nothing can be built.
    virtual IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) = 0;
};
