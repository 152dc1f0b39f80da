#pragma once
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"

// From the wide text: a resource name of the text in lower case; texts of more than 511 characters give none.
class ZKResourceNameFromPrimitiveFactory final : public IZKPropertyValueFromPrimitiveFactory
{
public:
    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;
};
