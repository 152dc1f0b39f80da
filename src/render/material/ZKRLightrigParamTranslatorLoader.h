#pragma once
#include "render/material/IZKRParamTranslatorLoader.h"

// "LightRig": passes the row "MetaSemantic" names ("Diffuse", "Ambient", "Specular", else the
// light direction) to "PlatformSemantic", packed when "PackColor" is true. Every one is stored
// under "LightRig", so a file keeps its last; nothing without a platform semantic.
class ZKRLightrigParamTranslatorLoader : public IZKRParamTranslatorLoader
{
public:
    ZKRLightrigParamTranslatorLoader();
    void createParamTranslator(ZKUXMLNode const& element, IZKRMaterialTranslator& target) const override;

    // The row's byte offset in the light-rig value.
    static unsigned int getOffset(char const* rowName);
};
