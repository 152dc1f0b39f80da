/*
 * Shared base of the translator loaders: it matches param types against the registered list and
 * reads attributes as semantics.
 */
#include "render/material/IZKRParamTranslatorLoader.h"

#include "core/xml/ZKUXMLNode.h"

#include <algorithm>

ZKStringToken const IZKRParamTranslatorLoader::kParamTypeAttrib("paramType");
ZKStringToken const IZKRParamTranslatorLoader::kMetaSemanticAttrib("MetaSemantic");
ZKStringToken const IZKRParamTranslatorLoader::kPlatformSemanticAttrib("PlatformSemantic");

bool IZKRParamTranslatorLoader::canLoadParam(ZKStringToken const& paramType) const
{
    // Until a type has been registered, this accepts nothing.
    return std::find(mParamTypes.begin(), mParamTypes.end(), paramType) != mParamTypes.end();
}

RALEffectSemantic IZKRParamTranslatorLoader::readSemantic(ZKUXMLNode const& element,
                                                          ZKStringToken const& attribute)
{
    // A missing attribute reads as "", and the constructor upper-cases the value, so its letter
    // case does not matter.
    return RALEffectSemantic(element.getAttr(attribute, ""));
}
