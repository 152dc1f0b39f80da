/*
 * Reads the semantic from an XML element and, when it is valid, registers a new blur translator
 * with the target under it.
 */
#include "render/material/ZKRBlurUVTranslatorLoader.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/material/IZKRMaterialTranslator.h"
#include "render/material/ZKRBlurUVTranslator.h"

void ZKRBlurUVTranslatorLoader::createParamTranslator(ZKUXMLNode const& element,
                                                      IZKRMaterialTranslator& target) const
{
    RALEffectSemantic const meta = readSemantic(element, kMetaSemanticAttrib);
    if (meta.isValid())
    {
        target.addParamTranslator(meta, makeTranslator());
    }
}

// Virtual so that a derived loader can keep the element handling above and change just the
// translator it makes.
IZKRParamTranslator* ZKRBlurUVTranslatorLoader::makeTranslator() const
{
    return new (IZKRParamTranslator::kLoadBucket) ZKRBlurUVTranslator(1.0f);
}
