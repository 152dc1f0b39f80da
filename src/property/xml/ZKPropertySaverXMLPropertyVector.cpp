/*
 * Walks the vector by index and attaches one child for each value that the map saver can turn into
 * an element. Null values are skipped, so the children can be fewer than the vector's size.
 */
#include "property/xml/ZKPropertySaverXMLPropertyVector.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKUnicodeString.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyMapSaverXML.h"

void ZKPropertySaverXMLPropertyVector::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    auto const* vector = value.tryGet<ZKURefCountedPtr<IZKPropertyVector>>();
    if (vector == nullptr || !*vector)
    {
        return;
    }
    for (unsigned long i = 0; i < (*vector)->size(); ++i)
    {
        PropertyTypeValuePair const& element = *(*vector)->getTypeValuePair(i);
        if (element.value == nullptr)
        {
            continue;
        }
        // The element's file reference goes along with its value, so that the map saver can write
        // the reference.
        ZKUnicodeString const& fileName = (*vector)->getXMLReference(element);
        ZKUXMLNode* const child =
            mSaver.saveSingleProperty(ZKPropertyKey(), element.type, *element.value, &fileName);
        if (child != nullptr)
        {
            node.addChild(child);
        }
    }
}
