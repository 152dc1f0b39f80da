#pragma once
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"

// "PropertyMapOperatorApplier": an applier of the key under "PropertyKey" of the converted map's
// "PropertyMapValue" (the empty key when absent).
class ZKOperatorApplierFromPrimitiveFactory : public IZKPropertyValueFromPrimitiveFactory
{
public:
    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;
};
