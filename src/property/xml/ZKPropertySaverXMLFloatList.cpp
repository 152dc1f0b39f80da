#include "property/xml/ZKPropertySaverXMLFloatList.h"

#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"

#include <vector>

void ZKPropertySaverXMLFloatList::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    node.setAttributeFloatSTLVector(ZKPropertyXML::kValString, value.get<std::vector<float>>());
}
