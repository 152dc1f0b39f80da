/*
 * Builds a colour translator from the two semantics of an XML element and hands it to the target.
 */
#include "render/material/ZKRColorParamTranslatorLoader.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/material/IZKRMaterialTranslator.h"
#include "render/material/ZKRColorParamTranslator.h"

ZKRColorParamTranslatorLoader::ZKRColorParamTranslatorLoader()
{
    addSupportedParamType("Color");
}

void ZKRColorParamTranslatorLoader::createParamTranslator(ZKUXMLNode const& element,
                                                          IZKRMaterialTranslator& target) const
{
    RALEffectSemantic const meta = readSemantic(element, kMetaSemanticAttrib);
    RALEffectSemantic const platform = readSemantic(element, kPlatformSemanticAttrib);
    // Both are needed: the meta semantic is the key the translator is registered under, and the
    // platform semantic is what it later looks up in the effect when linked.
    if (meta.isValid() && platform.isValid())
    {
        target.addParamTranslator(meta,
                                  new (IZKRParamTranslator::kLoadBucket) ZKRColorParamTranslator(platform));
    }
}
