#include "property/xml/ZKPropertySaverXMLIntList.h"

#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"

#include <vector>

void ZKPropertySaverXMLIntList::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    node.setAttributeIntSTLVector(ZKPropertyXML::kValString, value.get<std::vector<int>>());
}
