#pragma once
#include "render/material/IZKRParamTranslatorLoader.h"

// "Color": a colour translator to "PlatformSemantic" under "MetaSemantic"; nothing when either is
// missing or empty.
class ZKRColorParamTranslatorLoader : public IZKRParamTranslatorLoader
{
public:
    ZKRColorParamTranslatorLoader();
    void createParamTranslator(ZKUXMLNode const& element, IZKRMaterialTranslator& target) const override;
};
