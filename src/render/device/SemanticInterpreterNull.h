#pragma once
#include "render/device/ISemanticInterpreter.h"

// Semantics that the engine reads from the parameters and the pipeline never sees.
class SemanticInterpreterNull : public ISemanticInterpreter
{
public:
    using ISemanticInterpreter::ISemanticInterpreter;
    void interpretSemantic(RALGraphicsParametersWii&) override {}
    void readSemanticInterpretationData(ZKUXMLNode const*) override {}
};
