/*
 * Writes a transform's matrix as sixteen floats once the value is known to read as a transform.
 */
#include "property/binary/ZKUTransformSerializer.h"

#include "core/math/ZKUTransform.h"
#include "property/binary/IZKPrimitiveTypeWriter.h"
#include "property/value/ZKPropertyValue.h"

bool ZKUTransformSerializer::serialize(ZKPropertyValue const& value, IZKPrimitiveTypeWriter& writer) const
{
    if (!value.readsAs<ZKUTransform>())
    {
        return false;
    }
    ZKUTransform const& transform = value.get<ZKUTransform>();
    // Columns form the outer loop, so the float at index 6 = 4 * 1 + 2 is row 2, column 1.
    for (int col = 0; col < 4; ++col)
    {
        for (int row = 0; row < 4; ++row)
        {
            writer.writeValue(transform(row, col));
        }
    }
    return true;
}
