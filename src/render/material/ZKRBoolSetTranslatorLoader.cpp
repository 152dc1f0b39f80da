/*
 * Adds the "BoolSet" type name to the value set loader and supplies the matching translator
 * object, leaving the rest to the base class.
 */
#include "render/material/ZKRBoolSetTranslatorLoader.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/material/ZKRBoolSetParamTranslator.h"

ZKRBoolSetTranslatorLoader::ZKRBoolSetTranslatorLoader(StringToEnumConverter const& converter)
    : ZKRValueSetTranslatorLoader(converter)
{
    addSupportedParamType("BoolSet");
}

ZKRValueSetParamTranslator* ZKRBoolSetTranslatorLoader::createParamTranslatorInstance() const
{
    return new (IZKRParamTranslator::kLoadBucket) ZKRBoolSetParamTranslator();
}
