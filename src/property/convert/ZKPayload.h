#pragma once
#include "property/value/ZKPropertyValue.h"

// The payload of a value read from a file, when it holds a T; null otherwise. Files may give a
// key or element another type than the one a converter expects.
template <class T> T const* getPayload(ZKPropertyValue const& value)
{
    auto const* const body = dynamic_cast<ZKPropertyValue::Value<T> const*>(value.getBaseValue());
    return body != nullptr ? &body->getValue() : nullptr;
}
