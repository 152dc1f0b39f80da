#pragma once
#include "render/device/SemanticInterpreterCaseTable.h"

// The blend destination factor, through the file's numbering of blend factors.
class SemanticInterpreterDstBlend : public SemanticInterpreterCaseTable
{
public:
    explicit SemanticInterpreterDstBlend(StringToEnumConverter const& converter)
        : SemanticInterpreterCaseTable(converter, 11, "BLENDDST", 6, "GX_BL_INVSRCALPHA")
    {
    }

    void interpretSemantic(RALGraphicsParametersWii& block) override;
};
