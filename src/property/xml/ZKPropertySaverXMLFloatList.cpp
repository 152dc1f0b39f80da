/*
 * Writes a list of floats into a single attribute of the node.
 */
#include "property/xml/ZKPropertySaverXMLFloatList.h"

#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyLists.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"

#include <vector>

void ZKPropertySaverXMLFloatList::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    ZKPropertyFloatList const& numbers = value.get<ZKPropertyFloatList>();
    // The numbers are copied because the node is given a std::vector; an empty list gives an empty
    // vector.
    node.setAttributeFloatSTLVector(ZKPropertyXML::kValString,
                                    std::vector<float>(numbers.begin(), numbers.end()));
}
