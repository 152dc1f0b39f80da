#pragma once
#include "game/tools/QXThrowResponseFactory.h"
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"

class IZKErrorHandler;
class IZKPropertyMap;

// "ThrowResponse": from a converted description map, a value holding the response of the map's
// "ThrowResponseType".
class QXThrowResponseFromPrimitiveFactory : public IZKPropertyValueFromPrimitiveFactory
{
public:
    // errors hears the descriptions without a kind and the kinds without a response.
    QXThrowResponseFromPrimitiveFactory(IZKUMessageHandler& handler, IZKErrorHandler& errors)
        : mFactory(handler), mErrors(errors)
    {
    }

    // A value that holds no map, or a map without "ThrowResponseType", gives null.
    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;
    // A kind without a response gives a value holding null.
    ZKPropertyValue* create(eAllocBucket bucket, IZKPropertyMap const& map) const;

private:
    QXThrowResponseFactory mFactory;
    IZKErrorHandler& mErrors;
};
