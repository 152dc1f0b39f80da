#pragma once
#include "render/device/ISemanticInterpreter.h"

// A material colour of the block from a four-float value.
class SemanticInterpreterColor : public ISemanticInterpreter
{
public:
    SemanticInterpreterColor(StringToEnumConverter const& converter, GXColor& target)
        : ISemanticInterpreter(converter), mTarget(target)
    {
    }
    void interpretSemantic(RALGraphicsParametersWii& block) override;
    void readSemanticInterpretationData(ZKUXMLNode const*) override {}

private:
    GXColor& mTarget;
};
