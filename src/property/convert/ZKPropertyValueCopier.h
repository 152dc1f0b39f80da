#pragma once
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"
#include "property/convert/IZKPropertyValueToPrimitiveFactory.h"

// The converter of the types whose live and primitive forms are the same: a copy either way.
class ZKPropertyValueCopier final : public IZKPropertyValueFromPrimitiveFactory,
                                    public IZKPropertyValueToPrimitiveFactory
{
public:
    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;
};
