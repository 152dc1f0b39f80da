#pragma once
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"

class IZKUMessageFactory;

// "Message": the message a converted map describes; the value holds null when the map names no
// type the factory knows.
class ZKMessageFromPrimitiveFactory : public IZKPropertyValueFromPrimitiveFactory
{
public:
    explicit ZKMessageFromPrimitiveFactory(IZKUMessageFactory const& factory) : mFactory(factory) {}

    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;

private:
    IZKUMessageFactory const& mFactory;
};
