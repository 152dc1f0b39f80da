/*
 * Writes the two halves of a pair as child elements, key before value. Both go through the same
 * loop and the map saver, each with its own type.
 */
#include "property/xml/ZKPropertySaverXMLPropertyPair.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/IZKPropertyPair.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyMapSaverXML.h"
#include "property/xml/ZKPropertyXML.h"

void ZKPropertySaverXMLPropertyPair::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    auto const* pair = value.tryGet<ZKURefCountedPtr<IZKPropertyPair>>();
    if (pair == nullptr || !*pair)
    {
        return;
    }
    // Entry i here goes with name i below: 0 is the key, 1 is the value.
    PropertyTypeValuePair const sides[] = {(*pair)->getKeyTypeValuePair(), (*pair)->getValueTypeValuePair()};
    ZKStringToken const names[] = {ZKPropertyXML::kKeyString, ZKPropertyXML::kValueString};
    for (int i = 0; i < 2; ++i)
    {
        // A missing half is left out and the other is still written.
        if (sides[i].value == nullptr)
        {
            continue;
        }
        ZKUXMLNode* const child =
            mSaver.saveSingleProperty(ZKPropertyKey(names[i]), sides[i].type, *sides[i].value, nullptr);
        if (child != nullptr)
        {
            node.addChild(child);
        }
    }
}
