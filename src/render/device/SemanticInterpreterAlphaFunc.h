#pragma once
#include "render/device/SemanticInterpreterCaseTable.h"

class SemanticInterpreterAlphaTest;

// The first alpha compare function while alpha testing is on, through the file's numbering.
class SemanticInterpreterAlphaFunc : public SemanticInterpreterCaseTable
{
public:
    SemanticInterpreterAlphaFunc(StringToEnumConverter const& converter,
                                 SemanticInterpreterAlphaTest const& alphaTest)
        : SemanticInterpreterCaseTable(converter, 9, "COMP0", 7, "GX_ALWAYS"), mAlphaTest(alphaTest)
    {
    }

    void interpretSemantic(RALGraphicsParametersWii& block) override;

private:
    SemanticInterpreterAlphaTest const& mAlphaTest;
};
