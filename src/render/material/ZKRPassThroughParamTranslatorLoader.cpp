/*
 * Turns one element into a pass-through translator and registers it with the target. The meta
 * semantic is the key it is registered under, while the platform semantic selects the effect
 * parameter it will later be linked to.
 */
#include "render/material/ZKRPassThroughParamTranslatorLoader.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/material/IZKRMaterialTranslator.h"
#include "render/material/ZKRPassThroughParamTranslator.h"

ZKRPassThroughParamTranslatorLoader::ZKRPassThroughParamTranslatorLoader()
{
    addSupportedParamType("PassThrough");
}

void ZKRPassThroughParamTranslatorLoader::createParamTranslator(ZKUXMLNode const& element,
                                                                IZKRMaterialTranslator& target) const
{
    target.addParamTranslator(readSemantic(element, kMetaSemanticAttrib),
                              new (IZKRParamTranslator::kLoadBucket) ZKRPassThroughParamTranslator(
                                  readSemantic(element, kPlatformSemanticAttrib)));
}
