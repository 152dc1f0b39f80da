#pragma once
#include "render/material/ZKRValueSetTranslatorLoader.h"

// "DwordSet": a value set selected by a dword.
class ZKRDwordSetTranslatorLoader : public ZKRValueSetTranslatorLoader
{
public:
    explicit ZKRDwordSetTranslatorLoader(StringToEnumConverter const& converter);
    ZKRValueSetParamTranslator* createParamTranslatorInstance() const override;
};
