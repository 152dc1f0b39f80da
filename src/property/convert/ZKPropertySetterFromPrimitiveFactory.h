#pragma once
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"

// "PropertySetter": a property setter on the converted map's "PropertyMapValue".
class ZKPropertySetterFromPrimitiveFactory : public IZKPropertyValueFromPrimitiveFactory
{
public:
    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;
};
