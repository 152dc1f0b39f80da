#pragma once
#include "core/string/ZKString.h"
#include "property/binary/IZKPropertyValueDeserializer.h"

// Reads a text and interns it as a string token.
class ZKStringTokenDeserializer : public IZKPropertyValueDeserializer
{
public:
    ZKPropertyValue* deserialize(IZKPrimitiveTypeReader& reader) const override;

private:
    mutable ZKString mScratch;
};
