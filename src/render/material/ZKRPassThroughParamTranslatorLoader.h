#pragma once
#include "render/material/IZKRParamTranslatorLoader.h"

// "PassThrough": a pass-through from "PlatformSemantic" under "MetaSemantic"; missing names read
// as empty, and an empty platform semantic links to nothing.
class ZKRPassThroughParamTranslatorLoader : public IZKRParamTranslatorLoader
{
public:
    ZKRPassThroughParamTranslatorLoader();
    void createParamTranslator(ZKUXMLNode const& element, IZKRMaterialTranslator& target) const override;
};
