/*
 * Reads sixteen floats in stored order and undoes their transposition before building the
 * transform value.
 */
#include "property/binary/ZKUTransformDeserializer.h"

#include "core/math/ZKUMatrix.h"
#include "core/math/ZKUTransform.h"
#include "property/binary/IZKPrimitiveTypeReader.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* ZKUTransformDeserializer::deserialize(IZKPrimitiveTypeReader& reader) const
{
    float f[16];
    for (float& element : f)
    {
        reader.read(element);
    }
    // Stored float 4c + r is row r, column c, so f[0], f[4], f[8] and f[12] together are row 0.
    ZKUMatrix const matrix(f[0], f[4], f[8], f[12], f[1], f[5], f[9], f[13], f[2], f[6], f[10], f[14], f[3],
                           f[7], f[11], f[15]);
    return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, ZKUTransform(matrix));
}
