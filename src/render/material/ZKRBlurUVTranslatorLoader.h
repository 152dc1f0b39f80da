#pragma once
#include "render/material/IZKRParamTranslatorLoader.h"

class IZKRParamTranslator;

// "BlurUV": a blur translator of scale 1 under "MetaSemantic"; nothing when that is missing or
// empty.
class ZKRBlurUVTranslatorLoader : public IZKRParamTranslatorLoader
{
public:
    ZKRBlurUVTranslatorLoader() : ZKRBlurUVTranslatorLoader("BlurUV") {}
    void createParamTranslator(ZKUXMLNode const& element, IZKRMaterialTranslator& target) const override;

protected:
    explicit ZKRBlurUVTranslatorLoader(char const* paramType) { addSupportedParamType(paramType); }
    virtual IZKRParamTranslator* makeTranslator() const;
};
