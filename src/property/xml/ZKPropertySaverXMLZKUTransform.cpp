/*
 * Saves a transform as 16 floats. The conversion to column order changes the object in place, so
 * it works on a copy and leaves the property's own transform as it was.
 */
#include "property/xml/ZKPropertySaverXMLZKUTransform.h"

#include "core/math/ZKUTransform.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"

#include <vector>

void ZKPropertySaverXMLZKUTransform::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    ZKUTransform transposed = value.get<ZKUTransform>();
    transposed.convert4x4ColumnMajor();
    std::vector<float> numbers(16);
    transposed.get(numbers.data());
    node.setAttributeFloatSTLVector(ZKPropertyXML::kValString, numbers);
}
