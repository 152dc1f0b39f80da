#pragma once
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"

class IZKPropertyMap;
class IZKUMessageHandler;
class ZKPropertyMapPropMessageSender;

// "PropertyMapMessageSender": a property-map message sender set up from the converted map's
// "PropertyMapValue".
class ZKPropMapMessageSenderFromPrimitiveFactory : public IZKPropertyValueFromPrimitiveFactory
{
public:
    explicit ZKPropMapMessageSenderFromPrimitiveFactory(IZKUMessageHandler& handler) : mHandler(handler) {}

    // No value without the inner map or without its "msg".
    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;
    // Sets sender up from inner: "msg" (a property-map message) is sent, "PropCopier" selects what
    // to copy, "CopyAll" (true when absent) copies everything; values of another kind count as
    // absent. Returns sender as an operator value, or null (sender deleted) without memory.
    ZKPropertyValue* createFromPropMap(eAllocBucket bucket, IZKPropertyMap& inner,
                                       ZKPropertyMapPropMessageSender* sender) const;

protected:
    // The inner map of value when it has a "msg", else null.
    static IZKPropertyMap* findInnerMapWithMessage(ZKPropertyValue const& value);
    IZKUMessageHandler& getHandler() const { return mHandler; }

private:
    IZKUMessageHandler& mHandler;
};
