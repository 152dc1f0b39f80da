#pragma once
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"

// "CountChangedOperator": a count-changed operator on the converted map's "PropertyMapValue".
class ZKCountChangedFromPrimitiveFactory : public IZKPropertyValueFromPrimitiveFactory
{
public:
    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;
};
