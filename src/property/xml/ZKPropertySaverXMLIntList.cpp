/*
 * Writes a list of ints into a single attribute of the node.
 */
#include "property/xml/ZKPropertySaverXMLIntList.h"

#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyLists.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"

#include <vector>

void ZKPropertySaverXMLIntList::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    ZKPropertyIntList const& numbers = value.get<ZKPropertyIntList>();
    // The numbers are copied because the node is given a std::vector; an empty list gives an empty
    // vector.
    node.setAttributeIntSTLVector(ZKPropertyXML::kValString,
                                  std::vector<int>(numbers.begin(), numbers.end()));
}
