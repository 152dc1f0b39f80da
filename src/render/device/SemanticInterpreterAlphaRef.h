#pragma once
#include "render/device/ISemanticInterpreter.h"

// The first alpha reference: the value's lowest 8 bits.
class SemanticInterpreterAlphaRef : public ISemanticInterpreter
{
public:
    using ISemanticInterpreter::ISemanticInterpreter;
    void interpretSemantic(RALGraphicsParametersWii& block) override
    {
        // An alpha-test interpreter run later on the same block replaces the whole alphaCompare
        // record, this reference included, so it must come before.
        block.alphaCompare.ref0 = static_cast<u8>(readWord());
    }
    void readSemanticInterpretationData(ZKUXMLNode const*) override {}
};
