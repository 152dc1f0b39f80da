#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/xml/IZKPropertyLoaderXML.h"

class IZKPropertyMap;
class IZKUMessageHandler;
class ZKPropertyMapLoaderXML;

// "PropertyMapMessageSender": the children are a map of "msg" (the message to send), "PropCopier"
// (what to copy into it, optional) and "CopyAll" (copy everything; true when absent).
class ZKPropertyLoaderXMLPropMapPropMapMessageSender : public IZKPropertyLoaderXML
{
public:
    ZKPropertyLoaderXMLPropMapPropMapMessageSender(ZKPropertyMapLoaderXML& maps, IZKUMessageHandler& handler)
        : mMaps(maps), mHandler(handler)
    {
    }

    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;

protected:
    // The node's children as a map; null without memory.
    ZKURefCountedPtr<IZKPropertyMap> loadDescription(ZKUXMLNode const& node, eAllocBucket bucket) const;
    IZKUMessageHandler& getHandler() const { return mHandler; }

private:
    ZKPropertyMapLoaderXML& mMaps;
    IZKUMessageHandler& mHandler;
};
