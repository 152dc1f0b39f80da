#pragma once
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"

// From the 8-bit text: a property key of the interned text; an empty text gives the null key.
class ZKPropertyKeyFromPrimitiveFactory final : public IZKPropertyValueFromPrimitiveFactory
{
public:
    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;
};
