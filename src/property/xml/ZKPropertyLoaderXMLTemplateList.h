#pragma once
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/IZKPropertyLoaderXML.h"
#include "property/xml/ZKUXMLPropertyLoaderManager.h"

#include <memory>
#include <vector>

// A list of T from the element's children, each read by the loader its own "type" names. A child
// the loader manager finds no loader for is reported by it and skipped, as is one whose value is
// not a T.
template <class T, class A> class ZKPropertyLoaderXMLTemplateList : public IZKPropertyLoaderXML
{
public:
    explicit ZKPropertyLoaderXMLTemplateList(ZKUXMLPropertyLoaderManager const& loaders) : mLoaders(loaders)
    {
    }

    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override
    {
        std::vector<T, A> list;
        for (ZKUXMLNode const* child = node.getFirstChild(); child != nullptr;
             child = child->getNextSibling())
        {
            IZKPropertyLoaderXML* const loader = mLoaders.getLoader(*child, nullptr, nullptr);
            std::unique_ptr<ZKPropertyValue> const element(
                loader != nullptr ? loader->loadProperty(*child, bucket) : nullptr);
            if (T const* const content = element ? element->tryGet<T>() : nullptr)
            {
                list.push_back(*content);
            }
        }
        return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, list);
    }

private:
    ZKUXMLPropertyLoaderManager const& mLoaders;
};
