/*
 * Follows a reference: loads the XML file named by "val", finds the loader for its root element
 * and returns what that loader makes of it. That load can come back into this method through
 * nested references, so mLoading serves as a stack of the files being read and is checked before a
 * file is requested.
 */
#include "property/xml/ZKPropertyLoaderXMLPropertyFromXML.h"

#include "core/file/ZKUXMLResource.h"
#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/xml/ZKPropertyXML.h"
#include "property/xml/ZKUXMLPropertyLoaderManager.h"
#include "resource/IZKUResourceManager.h"

#include <algorithm>

ZKPropertyValue* ZKPropertyLoaderXMLPropertyFromXML::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    ZKUnicodeString fileName;
    node.getAttrUnicodeString(fileName, ZKPropertyXML::kValString, ZKUnicodeString::kEmpty);
    ZKUResourceName const name(fileName);
    // The resource cache hands back a file that is still being loaded, so a cycle would not end.
    if (std::find(mLoading.begin(), mLoading.end(), name) != mLoading.end())
    {
        ZKString text;
        text.convert(fileName.c_str());
        ZKString message;
        // The precision cuts the name to 200 characters in the report.
        message.printf("XML reference to '%.200s' refers back to itself; not loaded.", text.c_str());
        mLoaders.getErrorHandler().report(message.c_str());
        return nullptr;
    }
    ZKURefCountedConstPtr<ZKUXMLResource> const resource =
        mResources.loadTypedConst<ZKUXMLResource>(name, true, ZKUXMLResource::getStaticResourceType());
    ZKUXMLNode const* const root = resource ? resource->getDocument().getFirstChild() : nullptr;
    if (root == nullptr)
    {
        return nullptr;
    }
    IZKPropertyLoaderXML* const loader = mLoaders.getLoader(*root, nullptr, nullptr);
    if (loader == nullptr)
    {
        return nullptr;
    }
    // If A refers to B and B to A, the stack is A, B when A is met again and refused. Two
    // references to A side by side both load, as the first is popped before the second.
    mLoading.push_back(name);
    ZKPropertyValue* const value = loader->loadProperty(*root, bucket);
    // Needed after each push: a name left behind would be refused at every later load.
    mLoading.pop_back();
    return value;
}
