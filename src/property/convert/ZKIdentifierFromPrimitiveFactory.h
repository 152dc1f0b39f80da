#pragma once
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"

// From the 8-bit text: an identifier of the interned text; an empty text gives the null identifier.
class ZKIdentifierFromPrimitiveFactory final : public IZKPropertyValueFromPrimitiveFactory
{
public:
    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;
};
