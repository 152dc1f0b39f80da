#pragma once
#include "core/string/ZKString.h"
#include "property/convert/IZKPropertyValueToPrimitiveFactory.h"
#include "property/convert/ZKPayload.h"
#include "property/keys/ZKUPropertyTraits.h"
#include "property/value/ZKPropertyValueFactory.h"

// To primitive: the name of the entry of T's description with the value's number; a number
// without an entry gives the first entry's name.
template <class T> class ZKEnumeratedValueToPrimitiveFactory final : public IZKPropertyValueToPrimitiveFactory
{
public:
    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override
    {
        T const* const number = getPayload<T>(value);
        if (number == nullptr)
        {
            return nullptr;
        }
        ZKUPropertyEnumDesc::EnumValue const* const entry =
            ZKUPropertyTraits<T>::getEnumDesc().getEntryFromEnumValue(static_cast<int>(*number));
        return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, ZKString(entry->name));
    }
};
