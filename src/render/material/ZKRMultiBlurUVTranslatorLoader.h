#pragma once
#include "render/material/ZKRBlurUVTranslatorLoader.h"

// "MultiBlurUV": as "BlurUV", with a multi-blur translator.
class ZKRMultiBlurUVTranslatorLoader : public ZKRBlurUVTranslatorLoader
{
public:
    ZKRMultiBlurUVTranslatorLoader() : ZKRBlurUVTranslatorLoader("MultiBlurUV") {}

protected:
    IZKRParamTranslator* makeTranslator() const override;
};
