#pragma once
#include "render/device/ISemanticInterpreter.h"

// Blending on or off: each state has its own blend type and logic operation from the file's cases.
// Its factors are read with them but left to the blend-factor semantics.
class SemanticInterpreterBlendMode : public ISemanticInterpreter
{
public:
    using ISemanticInterpreter::ISemanticInterpreter;

    void interpretSemantic(RALGraphicsParametersWii& block) override;
    void readSemanticInterpretationData(ZKUXMLNode const* element) override;

private:
    RALGraphicsParametersWii::BlendMode mOn;
    RALGraphicsParametersWii::BlendMode mOff;
};
