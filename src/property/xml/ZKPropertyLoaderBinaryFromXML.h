#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

class IZKErrorHandler;
class IZKPropertyLoaderBinary;

// Loads a raw node's value with a binary loader: the bytes after the payload's name.
class ZKPropertyLoaderBinaryFromXML : public IZKPropertyLoaderXML
{
public:
    // loader is not taken over.
    ZKPropertyLoaderBinaryFromXML(IZKPropertyLoaderBinary* loader, IZKErrorHandler& errorHandler)
        : mpLoader(loader), mErrorHandler(errorHandler)
    {
    }

    // Null, reported, for a node that is no raw data, has no name or whose bytes the loader refuses.
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;

private:
    IZKPropertyLoaderBinary* mpLoader;
    IZKErrorHandler& mErrorHandler;
};
