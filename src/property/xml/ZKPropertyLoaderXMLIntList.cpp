/*
 * Parses the whole numbers of "val" into a temporary vector, then copies them in order into the
 * list value.
 */
#include "property/xml/ZKPropertyLoaderXMLIntList.h"

#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyLists.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"

#include <vector>

ZKPropertyValue* ZKPropertyLoaderXMLIntList::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    // Starts empty, so when no number is added the value is made from an empty list.
    std::vector<int> numbers;
    node.getAttrIntSTLVector(ZKPropertyXML::kValString, numbers);
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket, ZKPropertyIntList(numbers.begin(), numbers.end()));
}
