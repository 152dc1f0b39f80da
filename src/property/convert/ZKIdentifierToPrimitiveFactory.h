/*
 * Turns a live identifier into the string value that ZKIdentifierFromPrimitiveFactory reads back,
 * and keeps no state.
 */
#pragma once
#include "property/convert/IZKPropertyValueToPrimitiveFactory.h"

// To primitive: the identifier's text.
class ZKIdentifierToPrimitiveFactory final : public IZKPropertyValueToPrimitiveFactory
{
public:
    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;
};
