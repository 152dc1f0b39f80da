#pragma once
#include "core/string/ZKString.h"
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"
#include "property/convert/ZKPayload.h"
#include "property/keys/ZKUPropertyTraits.h"
#include "property/value/ZKPropertyValueFactory.h"

// From the entry's name: a value of the enumeration T; a name T's description lacks gives its
// first entry.
template <class T>
class ZKEnumeratedValueFromPrimitiveFactory final : public IZKPropertyValueFromPrimitiveFactory
{
public:
    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override
    {
        ZKString const* const name = getPayload<ZKString>(value);
        if (name == nullptr)
        {
            return nullptr;
        }
        ZKUPropertyEnumDesc::EnumValue const* const entry =
            ZKUPropertyTraits<T>::getEnumDesc().getEntryFromEnumName(name->c_str());
        return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, static_cast<T>(entry->value));
    }
};
