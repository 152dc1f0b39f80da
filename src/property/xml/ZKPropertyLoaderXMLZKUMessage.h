#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

class IZKUMessageFactory;
class ZKUXMLPropertyLoaderManager;

// "Message": the children are the properties of a map naming the message's "type"; the factory
// makes the message from it. The value holds null when the type is missing or unknown.
class ZKPropertyLoaderXMLZKUMessage : public IZKPropertyLoaderXML
{
public:
    ZKPropertyLoaderXMLZKUMessage(ZKUXMLPropertyLoaderManager const& loaders, IZKUMessageFactory& factory)
        : mLoaders(loaders), mFactory(factory)
    {
    }

    // Null, reported, while no loader of "propertymap" is registered.
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;
    // The first child that is a "Property" of type "Message" or an element "msg"; null for none.
    static ZKUXMLNode const* findMessageChild(ZKUXMLNode const& node);

private:
    ZKUXMLPropertyLoaderManager const& mLoaders;
    IZKUMessageFactory& mFactory;
};
