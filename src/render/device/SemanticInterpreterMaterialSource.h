#pragma once
#include "render/device/ISemanticInterpreter.h"

// A colour source of channel 0: the vertex colour when the value is non-zero, else the register.
class SemanticInterpreterMaterialSource : public ISemanticInterpreter
{
public:
    void interpretSemantic(RALGraphicsParametersWii& block) override
    {
        block.channel0.*mpSource = readWord() != 0 ? GX_SRC_VTX : GX_SRC_REG;
    }
    void readSemanticInterpretationData(ZKUXMLNode const*) override {}

protected:
    SemanticInterpreterMaterialSource(StringToEnumConverter const& converter,
                                      u32 RALGraphicsParametersWii::ChanControl::*source)
        : ISemanticInterpreter(converter), mpSource(source)
    {
    }

private:
    u32 RALGraphicsParametersWii::ChanControl::*mpSource;
};
