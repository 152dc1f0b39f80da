/*
 * Turns a description map into a property value that holds a throw response. The first create()
 * unwraps the map from a value and hands it to the second, which reads the kind and asks the
 * response factory for the object. Each failure is reported to the error handler.
 */
#include "game/tools/QXThrowResponseFromPrimitiveFactory.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/convert/ZKPayload.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* QXThrowResponseFromPrimitiveFactory::create(eAllocBucket bucket,
                                                             ZKPropertyValue const& value) const
{
    auto const* const map = getPayload<ZKURefCountedPtr<IZKPropertyMap>>(value);
    // Covers both a value of another type and a map pointer that is null.
    if (map == nullptr || !*map)
    {
        mErrors.report("A throw response without a description map is left out.");
        return nullptr;
    }
    return create(bucket, **map);
}

ZKPropertyValue* QXThrowResponseFromPrimitiveFactory::create(eAllocBucket bucket,
                                                             IZKPropertyMap const& map) const
{
    auto const* const type = getPayload<eQXThrowResponseType>(map[kThrowResponseTypeToken]);
    // The kind is missing or of another type; null means that no value is made at all.
    if (type == nullptr)
    {
        mErrors.report("A throw response without a \"ThrowResponseType\" is left out.");
        return nullptr;
    }
    ZKURefCountedPtr<IQXThrowResponse> const response = mFactory.createThrowResponse(*type);
    if (!response)
    {
        ZKString message;
        message.printf("The throw response kind %d has no response; the item keeps none.",
                       static_cast<int>(*type));
        // Reported, but not returned from: the value is still made and holds a null response,
        // which QXThrowItemHandler::throwItem() treats like having none.
        mErrors.report(message.c_str());
    }
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, response);
}
