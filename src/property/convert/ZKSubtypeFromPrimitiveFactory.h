#pragma once
#include "property/binary/ZKUValueToPointerMapper.h"
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"
#include "property/keys/ZKPropertyType.h"

class IZKErrorHandler;

// Converts a stored operator: its map names the concrete operator type in "PropertyType", whose
// factory gets the whole stored map. A map without "PropertyType", or naming a type that is no
// operator, gives no value, with a report.
class ZKSubtypeFromPrimitiveFactory final : public IZKPropertyValueFromPrimitiveFactory
{
public:
    using TypeMapper = ZKUValueToPointerMapper<ZKPropertyType, IZKPropertyValueFromPrimitiveFactory>;

    ZKSubtypeFromPrimitiveFactory(TypeMapper const& typeMapper, IZKErrorHandler& errors)
        : mTypeMapper(typeMapper), mErrors(errors)
    {
    }

    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;

    // The types whose values are property-map operators.
    static bool isOperatorType(ZKPropertyType type);

private:
    TypeMapper const& mTypeMapper;
    IZKErrorHandler& mErrors;
};
