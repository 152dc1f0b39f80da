#pragma once
#include "game/tools/QXThrowResponseFromPrimitiveFactory.h"
#include "property/xml/IZKPropertyLoaderXML.h"

class ZKPropertyMapLoaderXML;

// "ThrowResponse": the element's children describe the response; its "ThrowResponseType" names the
// kind. A description without a kind gives no value and is reported.
class QXPropertyLoaderXMLThrowResponse : public IZKPropertyLoaderXML
{
public:
    QXPropertyLoaderXMLThrowResponse(ZKPropertyMapLoaderXML& maps, IZKUMessageHandler& handler,
                                     IZKErrorHandler& errors)
        : mMaps(maps), mFactory(handler, errors)
    {
    }

    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;

private:
    ZKPropertyMapLoaderXML& mMaps;
    QXThrowResponseFromPrimitiveFactory mFactory;
};
