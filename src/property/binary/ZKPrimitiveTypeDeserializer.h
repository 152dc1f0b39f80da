#pragma once
#include "property/binary/IZKPrimitiveTypeReader.h"
#include "property/binary/IZKPropertyValueDeserializer.h"
#include "property/value/ZKPropertyValueFactory.h"

// Reads one primitive T into a scratch member and makes a value of it, so one object serves one
// reader at a time.
template <class T> class ZKPrimitiveTypeDeserializer : public IZKPropertyValueDeserializer
{
public:
    ZKPropertyValue* deserialize(IZKPrimitiveTypeReader& reader) const override
    {
        reader.read(mScratch);
        return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, mScratch);
    }

private:
    mutable T mScratch{};
};
