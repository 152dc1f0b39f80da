/*
 * Loads an XML resource and turns its mapping elements into entries of a button map. The overload
 * taking a name finds the root element and passes it to the other one, which reads up to two
 * buttons per mapping, has the factory make a message from each child element and adds it under
 * each button given.
 */
#include "core/message/ZKUKeyToMessageMapXMLLoader.h"

#include "core/file/ZKUXMLResource.h"
#include "core/message/IZKUMessageFactory.h"
#include "core/message/ZKUKeyToMessageMap.h"
#include "core/xml/ZKUXMLNode.h"
#include "resource/IZKUResourceManager.h"

#include <memory>

namespace
{
ZKStringToken const kKeyAttribute("key");
ZKStringToken const kButtonAttribute("button");

// Returns node itself if it is an element, else the next sibling that is one, or null at the end.
// This steps over text and other nodes between elements.
ZKUXMLNode const* firstElement(ZKUXMLNode const* node)
{
    while (node != nullptr && node->getType() != ZKUXMLNode::ELEMENT)
    {
        node = node->getNextSibling();
    }
    return node;
}
} // namespace

bool ZKUKeyToMessageMapXMLLoader::fillKeyMap(ZKUKeyToMessageMap& map, ZKUResourceName const& name)
{
    ZKURefCountedConstPtr<ZKUXMLResource> const resource =
        mResources.loadTypedConst<ZKUXMLResource>(name, true, kResourceTypeXml);
    // The root need not be the document's first node, so anything ahead of it is skipped.
    ZKUXMLNode const* const root = resource ? firstElement(resource->getDocument().getFirstChild()) : nullptr;
    if (root != nullptr)
    {
        fillKeyMap(map, *root);
    }
    // Reports only whether the resource was loaded: a document without a root element also gives
    // true.
    return resource != nullptr;
}

void ZKUKeyToMessageMapXMLLoader::fillKeyMap(ZKUKeyToMessageMap& map, ZKUXMLNode const& root)
{
    for (ZKUXMLNode const* mapping = firstElement(root.getFirstChild()); mapping != nullptr;
         mapping = firstElement(mapping->getNextSibling()))
    {
        unsigned int const key = readButton(*mapping, kKeyAttribute);
        unsigned int const button = readButton(*mapping, kButtonAttribute);
        // Checked before the children are read, so no messages are made that nothing could send.
        if (key == kNoButton && button == kNoButton)
        {
            continue;
        }
        for (ZKUXMLNode const* element = firstElement(mapping->getFirstChild()); element != nullptr;
             element = firstElement(element->getNextSibling()))
        {
            // Holds a reference for the pass; each entry added below takes its own.
            ZKURefCountedPtr<ZKUMessage> const message(mFactory.createMessage(*element));
            // With only "key" given, button is 290 and its turn is skipped, so the message is
            // added once.
            for (unsigned int const target : {key, button})
            {
                if (message && target != kNoButton)
                {
                    map.addButtonMapping(target, message.get());
                }
            }
        }
    }
}

unsigned int ZKUKeyToMessageMapXMLLoader::readButton(ZKUXMLNode const& mapping,
                                                     ZKStringToken const& attribute) const
{
    ZKStringToken const& name = mapping.getAttrStringToken(attribute, ZKStringToken::sEmptyString);
    // A missing or empty attribute becomes kNoButton without asking the converter.
    return name.empty() ? kNoButton : mButtons.convertStringToEnum(name);
}
