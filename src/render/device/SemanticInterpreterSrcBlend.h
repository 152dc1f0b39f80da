#pragma once
#include "render/device/SemanticInterpreterCaseTable.h"

// The blend source factor, through the file's numbering of blend factors.
class SemanticInterpreterSrcBlend : public SemanticInterpreterCaseTable
{
public:
    explicit SemanticInterpreterSrcBlend(StringToEnumConverter const& converter)
        : SemanticInterpreterCaseTable(converter, 11, "BLENDSRC", 5, "GX_BL_SRCALPHA")
    {
    }

    void interpretSemantic(RALGraphicsParametersWii& block) override;
};
