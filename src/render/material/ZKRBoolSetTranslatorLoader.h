#pragma once
#include "render/material/ZKRValueSetTranslatorLoader.h"

// "BoolSet": a value set selected by a bool.
class ZKRBoolSetTranslatorLoader : public ZKRValueSetTranslatorLoader
{
public:
    explicit ZKRBoolSetTranslatorLoader(StringToEnumConverter const& converter);
    ZKRValueSetParamTranslator* createParamTranslatorInstance() const override;
};
