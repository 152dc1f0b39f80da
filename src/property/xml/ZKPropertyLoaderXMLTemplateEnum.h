#pragma once
#include "core/xml/ZKUXMLNode.h"
#include "property/keys/ZKUPropertyTraits.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/IZKPropertyLoaderXML.h"
#include "property/xml/ZKPropertyXML.h"

// "val" as the name of a value of the enumeration T (case counts), made in bucket N. A name that
// is not in T's description gives its last entry.
template <class T, eAllocBucket N> class ZKPropertyLoaderXMLTemplateEnum : public IZKPropertyLoaderXML
{
public:
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket) override
    {
        ZKStringToken const& name =
            node.getAttrStringToken(ZKPropertyXML::kValString, ZKStringToken::sEmptyString);
        ZKUPropertyEnumDesc const& desc = ZKUPropertyTraits<T>::getEnumDesc();
        int value = 0;
        for (unsigned int i = 0; i < desc.getNumEnumValues(); ++i)
        {
            value = desc.getEnumValue(i).value;
            if (name.getStr() == desc.getEnumValue(i).name)
            {
                break;
            }
        }
        return ZKPropertyValueFactory::private_create_calledFromMacro(N, static_cast<T>(value));
    }
};
