#pragma once
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"

// "PropCopier": from a converted vector of maps, each naming a "sourceKey" and a "destKey", a
// copier of those pairs in order; elements that are not maps are left out.
class ZKPropCopierFromPrimitiveFactory : public IZKPropertyValueFromPrimitiveFactory
{
public:
    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;
};
