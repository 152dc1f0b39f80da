/*
 * Adds the "DwordSet" type name to the value set loader and supplies the matching translator
 * object, leaving the rest to the base class.
 */
#include "render/material/ZKRDwordSetTranslatorLoader.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/material/ZKRDwordSetParamTranslator.h"

ZKRDwordSetTranslatorLoader::ZKRDwordSetTranslatorLoader(StringToEnumConverter const& converter)
    : ZKRValueSetTranslatorLoader(converter)
{
    addSupportedParamType("DwordSet");
}

ZKRValueSetParamTranslator* ZKRDwordSetTranslatorLoader::createParamTranslatorInstance() const
{
    return new (IZKRParamTranslator::kLoadBucket) ZKRDwordSetParamTranslator();
}
