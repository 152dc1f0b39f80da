/*
 * Saves a texture property as a name, not as image data: the resource name is converted to a
 * ZKString, cut at the dot found and stored in "val".
 */
#include "property/xml/ZKPropertySaverXMLTexture.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"
#include "render/material/IZKRTexture.h"

void ZKPropertySaverXMLTexture::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    ZKURefCountedPtr<IZKRTexture> const& texture = value.get<ZKURefCountedPtr<IZKRTexture>>();
    if (!texture)
    {
        return;
    }
    ZKString text;
    text.convert(texture->getResourceName().getStr().c_str());
    long const dot = text.rfind('.', 0);
    // A dot at index 4, as in "wood.dds", leaves "wood"; a negative index means no dot and keeps
    // the whole name.
    if (dot >= 0)
    {
        text.truncate(static_cast<unsigned long>(dot));
    }
    node.setAttributeString(ZKPropertyXML::kValString, text);
}
