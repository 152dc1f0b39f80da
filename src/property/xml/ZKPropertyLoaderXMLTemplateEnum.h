#pragma once
#include "core/xml/ZKUXMLNode.h"
#include "property/keys/ZKUPropertyEnumNames.h"
#include "property/keys/ZKUPropertyTraits.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/IZKPropertyLoaderXML.h"
#include "property/xml/ZKPropertyXML.h"

// "val" as the name of a value of the enumeration T (case counts), made in bucket N. A name that
// is not in T's description gives its last entry and is reported.
template <class T, eAllocBucket N> class ZKPropertyLoaderXMLTemplateEnum : public IZKPropertyLoaderXML
{
public:
    explicit ZKPropertyLoaderXMLTemplateEnum(IZKErrorHandler& errors) : mErrors(errors) {}

    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket) override
    {
        ZKStringToken const& name =
            node.getAttrStringToken(ZKPropertyXML::kValString, ZKStringToken::sEmptyString);
        int const value = ZKUPropertyEnumNames::valueFromXMLName(ZKUPropertyTraits<T>::getEnumDesc(),
                                                                 name.getStr().c_str(), mErrors);
        return ZKPropertyValueFactory::private_create_calledFromMacro(N, static_cast<T>(value));
    }

private:
    IZKErrorHandler& mErrors;
};
