#pragma once
#include "property/convert/IZKPropertyValueToPrimitiveFactory.h"

// To primitive: the resource name's wide text (lower case, as names are stored).
class ZKResourceNameToPrimitiveFactory final : public IZKPropertyValueToPrimitiveFactory
{
public:
    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;
};
