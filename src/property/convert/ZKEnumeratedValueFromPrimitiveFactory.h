#pragma once
#include "core/string/ZKString.h"
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"
#include "property/convert/ZKPayload.h"
#include "property/keys/ZKUPropertyEnumNames.h"
#include "property/keys/ZKUPropertyTraits.h"
#include "property/value/ZKPropertyValueFactory.h"

// From the entry's name: a value of the enumeration T. A name T's description lacks gives its first
// entry and is reported, so that a mistake in a baked file shows as it does in XML.
template <class T>
class ZKEnumeratedValueFromPrimitiveFactory final : public IZKPropertyValueFromPrimitiveFactory
{
public:
    explicit ZKEnumeratedValueFromPrimitiveFactory(IZKErrorHandler& errors) : mErrors(errors) {}

    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override
    {
        ZKString const* const name = getPayload<ZKString>(value);
        if (name == nullptr)
        {
            return nullptr;
        }
        int const number = ZKUPropertyEnumNames::valueFromBinaryName(ZKUPropertyTraits<T>::getEnumDesc(),
                                                                     name->c_str(), mErrors);
        return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, static_cast<T>(number));
    }

private:
    IZKErrorHandler& mErrors;
};
