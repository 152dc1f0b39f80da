#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class ZKStringToken;

// Where a family's data map comes from.
class IQXFamilyDataSource
{
public:
    virtual ~IQXFamilyDataSource() = default;
    // Null when the source has no such family.
    virtual ZKURefCountedConstPtr<IZKPropertyMap> getFamilyData(ZKStringToken const& familyName) const = 0;
};
