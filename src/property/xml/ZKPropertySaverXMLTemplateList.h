#pragma once
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/IZKPropertySaverXML.h"
#include "property/xml/ZKPropertyMapSaverXML.h"

#include <memory>
#include <vector>

// A list of T as one child "Property" per element, with an empty name and the element type, in the
// list's order; the element type's saver writes each.
template <class T, class A> class ZKPropertySaverXMLTemplateList : public IZKPropertySaverXML
{
public:
    ZKPropertySaverXMLTemplateList(ZKPropertyMapSaverXML& saver, ZKPropertyType elementType)
        : mSaver(saver), mElementType(elementType)
    {
    }

    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override
    {
        std::vector<T, A> const list = value.get<std::vector<T, A>>();
        for (T const& element : list)
        {
            std::unique_ptr<ZKPropertyValue> const held(
                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, element));
            ZKUXMLNode* const child =
                held ? mSaver.saveSingleProperty(ZKPropertyKey(), mElementType, *held, nullptr) : nullptr;
            if (child != nullptr)
            {
                node.addChild(child);
            }
        }
    }

private:
    ZKPropertyMapSaverXML& mSaver;
    ZKPropertyType mElementType;
};
