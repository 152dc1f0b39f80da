#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/keys/ZKComparisonFactoryTypes.h"

class IZKComparison;
class IZKComparisonFactory;
class IZKPropertyMap;

// Builds comparisons by the kind a description's "ComparisonType" names.
class IZKComparisonFactoryManager
{
public:
    virtual ~IZKComparisonFactoryManager() = default;
    // A new comparison the caller owns; null for a kind without factory or a factory that declines.
    virtual IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) = 0;
    // Takes ownership of factory; null leaves the kind without factory.
    virtual void addFactory(ZKComparisonFactoryTypes::eFactoryTypes type, IZKComparisonFactory* factory) = 0;
};
