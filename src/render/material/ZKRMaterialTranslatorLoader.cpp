#include "render/material/ZKRMaterialTranslatorLoader.h"

#include "core/file/IZKUResourceFactory.h"
#include "core/xml/ZKUXMLDocument.h"
#include "render/material/ZKRMaterialTranslator.h"

ZKRMaterialTranslatorLoader::ZKRMaterialTranslatorLoader()
    : ZKUResourceLoader(IZKRMaterialTranslator::kAllocBucket)
{
    addSupportedExtension(u"trn");
}

ZKURefCountedConstPtr<IZKUResource> ZKRMaterialTranslatorLoader::load(ZKUResourceName const& name,
                                                                      IZKUSynchronousFile& file,
                                                                      IZKUResourceFactory& factory,
                                                                      IZKUResourceManager const&,
                                                                      eAllocBucket bucket) const
{
    ZKURefCountedPtr<IZKRMaterialTranslator> const translator =
        factory.createTyped<IZKRMaterialTranslator>(name, bucket);
    if (!translator)
    {
        return nullptr;
    }
    ZKUXMLDocument document;
    if (!document.loadFile(name.getStr().c_str(), file))
    {
        return translator;
    }
    for (ZKUXMLNode const* root = document.getFirstChild(); root != nullptr; root = root->getNextSibling())
    {
        if (root->getType() != ZKUXMLNode::ELEMENT)
        {
            continue;
        }
        for (ZKUXMLNode const* child = root->getFirstChild(); child != nullptr;
             child = child->getNextSibling())
        {
            if (child->getType() == ZKUXMLNode::ELEMENT)
            {
                mFactory.createParamTranslator(*child, *translator);
            }
        }
        break;
    }
    return translator;
}
