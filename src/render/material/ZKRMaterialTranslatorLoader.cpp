/*
 * Turns a translator file into a material translator in three steps: the resource factory makes an
 * empty one, the XML is parsed, and each element under the root goes to mFactory together with the
 * translator it is meant for. The param translator loaders therefore have to be added before the
 * first load.
 */
#include "render/material/ZKRMaterialTranslatorLoader.h"

#include "core/file/IZKUResourceFactory.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLDocument.h"
#include "render/material/IZKRParamTranslator.h"
#include "render/material/ZKRBlurUVTranslatorLoader.h"
#include "render/material/ZKRBoolSetTranslatorLoader.h"
#include "render/material/ZKRColorParamTranslatorLoader.h"
#include "render/material/ZKRDwordSetTranslatorLoader.h"
#include "render/material/ZKRLightrigParamTranslatorLoader.h"
#include "render/material/ZKRMaterialTranslator.h"
#include "render/material/ZKRMultiBlurUVTranslatorLoader.h"
#include "render/material/ZKRPassThroughParamTranslatorLoader.h"

#include "console/OS.h"

ZKRMaterialTranslatorLoader::ZKRMaterialTranslatorLoader()
    : ZKUResourceLoader(IZKRMaterialTranslator::kAllocBucket)
{
    addSupportedExtension(u"trn");
}

void ZKRMaterialTranslatorLoader::addParamTranslatorLoaders(StringToEnumConverter const& converter)
{
    eAllocBucket const bucket = IZKRParamTranslator::kLoadBucket;
    mFactory.addParamTranslatorLoader(new (bucket) ZKRPassThroughParamTranslatorLoader());
    mFactory.addParamTranslatorLoader(new (bucket) ZKRBoolSetTranslatorLoader(converter));
    mFactory.addParamTranslatorLoader(new (bucket) ZKRDwordSetTranslatorLoader(converter));
    mFactory.addParamTranslatorLoader(new (bucket) ZKRLightrigParamTranslatorLoader());
    mFactory.addParamTranslatorLoader(new (bucket) ZKRColorParamTranslatorLoader());
    mFactory.addParamTranslatorLoader(new (bucket) ZKRBlurUVTranslatorLoader());
    mFactory.addParamTranslatorLoader(new (bucket) ZKRMultiBlurUVTranslatorLoader());
}

ZKURefCountedConstPtr<IZKUResource> ZKRMaterialTranslatorLoader::load(ZKUResourceName const& name,
                                                                      IZKUSynchronousFile& file,
                                                                      IZKUResourceFactory& factory,
                                                                      IZKUResourceManager const&,
                                                                      eAllocBucket bucket) const
{
    // Made before the file is parsed, so that a file that fails to parse still yields a usable
    // object; without one there is nothing to fill and the file is not read.
    ZKURefCountedPtr<IZKRMaterialTranslator> const translator =
        factory.createTyped<IZKRMaterialTranslator>(name, bucket);
    if (!translator)
    {
        return nullptr;
    }
    ZKUXMLDocument document;
    if (!document.parseFile(name.getStr().c_str(), file))
    {
        ZKString text;
        // The name is converted first because %s expects narrow characters.
        text.convert(name.getStr().c_str());
        OSReport("The material translator file %s cannot be read whole or does not parse; it translates "
                 "nothing.\n",
                 text.c_str());
        // With nothing stored, the translator answers each semantic asked for with a pass-through.
        return translator;
    }
    // The document's top level can hold other nodes, such as comments, ahead of the root element,
    // so the loop steps over them.
    for (ZKUXMLNode const* root = document.getFirstChild(); root != nullptr; root = root->getNextSibling())
    {
        if (root->getType() != ZKUXMLNode::ELEMENT)
        {
            continue;
        }
        for (ZKUXMLNode const* child = root->getFirstChild(); child != nullptr;
             child = child->getNextSibling())
        {
            // Text and comments between the elements are nodes too and carry no translator.
            if (child->getType() == ZKUXMLNode::ELEMENT)
            {
                // No outcome is looked at here, so the elements that follow are still read.
                mFactory.createParamTranslator(*child, *translator);
            }
        }
        // The first element is the root; later siblings are ignored.
        break;
    }
    return translator;
}
