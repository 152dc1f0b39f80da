#pragma once
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"

class StringToEnumConverter;

// From a name of a name-to-value table: its number, held as a signed int. A name outside the table
// gives the converter's fallback. The converter outlives the factory.
class ZKEnumeratedValueStringConverterFromPrimitiveFactory final : public IZKPropertyValueFromPrimitiveFactory
{
public:
    explicit ZKEnumeratedValueStringConverterFromPrimitiveFactory(StringToEnumConverter const& converter)
        : mConverter(converter)
    {
    }

    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;

private:
    StringToEnumConverter const& mConverter;
};
