/*
 * Reads a texture name from val and asks the resource manager for it at once, so loading the
 * property also loads the texture. The name is passed on as written, without lower-casing, and the
 * manager's result goes straight to the value factory.
 */
#include "property/xml/ZKPropertyLoaderXMLTexture.h"

#include "core/file/ZKUResourceName.h"
#include "core/string/ZKUnicodeString.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"
#include "render/material/IZKRTexture.h"
#include "resource/IZKUResourceManager.h"

ZKPropertyValue* ZKPropertyLoaderXMLTexture::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    ZKUnicodeString text;
    node.getAttrUnicodeString(text, ZKPropertyXML::kValString, ZKUnicodeString::kEmpty);
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket,
        mResources.loadTyped<IZKRTexture>(ZKUResourceName(text), true, IZKRTexture::getStaticResourceType()));
}
