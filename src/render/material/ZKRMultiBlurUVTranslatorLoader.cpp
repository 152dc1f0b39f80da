/*
 * Supplies the multi-blur translator through the makeTranslator hook of the blur loader it
 * extends.
 */
#include "render/material/ZKRMultiBlurUVTranslatorLoader.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/material/ZKRMultiBlurUVTranslator.h"

IZKRParamTranslator* ZKRMultiBlurUVTranslatorLoader::makeTranslator() const
{
    return new (IZKRParamTranslator::kLoadBucket) ZKRMultiBlurUVTranslator();
}
