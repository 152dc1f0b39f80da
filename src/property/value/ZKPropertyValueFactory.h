#pragma once
#include "property/value/ZKPropertyValue.h"

// Makes pooled values. The bucket is the caller's wish; the pools do not use it.
class ZKPropertyValueFactory
{
public:
    // A new value holding a copy of value; null when no storage could be had.
    template <class T> static ZKPropertyValue* private_create_calledFromMacro(eAllocBucket, T const& value)
    {
        return ZKPropertyValue::Value<T>::create(value);
    }
    // A new value holding a copy of source's payload: strings and lists are duplicated, tokens,
    // keys and counted pointers shared. The null property copies to null and takes no storage.
    static ZKPropertyValue* private_create_calledFromMacro(eAllocBucket bucket,
                                                           ZKPropertyValue const& source);
};
