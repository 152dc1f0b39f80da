/*
 * Reads a 4x4 matrix from val and turns it into a transform value.
 */
#include "property/xml/ZKPropertyLoaderXMLZKUTransform.h"

#include "core/math/ZKUMatrix.h"
#include "core/math/ZKUTransform.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"

#include <vector>

ZKPropertyValue* ZKPropertyLoaderXMLZKUTransform::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    std::vector<float> numbers;
    node.getAttrFloatSTLVector(ZKPropertyXML::kValString, numbers);
    // Exactly 16 numbers are needed, as the code below indexes 0 to 15; 15 or 17 numbers give
    // null, not a partly filled transform.
    if (numbers.size() != 16)
    {
        return nullptr;
    }
    ZKUTransform transform(ZKUMatrix(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5],
                                     numbers[6], numbers[7], numbers[8], numbers[9], numbers[10], numbers[11],
                                     numbers[12], numbers[13], numbers[14], numbers[15]));
    // The numbers were passed in file order, which runs down the columns, so this has to run
    // before the value is made.
    transform.convert4x4ColumnMajor();
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, transform);
}
