#pragma once
#include "render/device/ISemanticInterpreter.h"

// Culling by number: 0 culls all, 1 none, 2 front faces, 3 back faces; other values change nothing.
class SemanticInterpreterCullMode : public ISemanticInterpreter
{
public:
    using ISemanticInterpreter::ISemanticInterpreter;
    void interpretSemantic(RALGraphicsParametersWii& block) override;
    void readSemanticInterpretationData(ZKUXMLNode const*) override {}

    static GXCullMode const mCullModes[4];
};
