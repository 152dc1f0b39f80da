/*
 * Keeps an ordered list of loaders and gives each element to the first that accepts its type.
 * Loaders must be added before the elements that need them are read, and they live until the
 * factory is destroyed.
 */
#include "render/material/ZKRParamTranslatorFactory.h"

#include "core/xml/ZKUXMLNode.h"
#include "render/material/IZKRParamTranslatorLoader.h"

ZKRParamTranslatorFactory::~ZKRParamTranslatorFactory()
{
    for (IZKRParamTranslatorLoader* loader : mLoaders)
    {
        delete loader;
    }
}

// A loader must be added only once, since the destructor deletes every entry in the list.
void ZKRParamTranslatorFactory::addParamTranslatorLoader(IZKRParamTranslatorLoader* loader)
{
    if (loader != nullptr)
    {
        mLoaders.push_back(loader);
    }
}

void ZKRParamTranslatorFactory::createParamTranslator(ZKUXMLNode const& element,
                                                      IZKRMaterialTranslator& target) const
{
    ZKStringToken const paramType(element.getAttr(IZKRParamTranslatorLoader::kParamTypeAttrib, ""));
    if (paramType.empty())
    {
        return;
    }
    for (IZKRParamTranslatorLoader const* loader : mLoaders)
    {
        if (loader->canLoadParam(paramType))
        {
            loader->createParamTranslator(element, target);
            // Stops at the first match, so an earlier loader hides a later one for the same type.
            return;
        }
    }
}
