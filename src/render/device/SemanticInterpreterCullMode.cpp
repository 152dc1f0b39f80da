/*
 * Turns the parameter's number into a GX cull mode through a four-entry table.
 */
#include "render/device/SemanticInterpreterCullMode.h"

GXCullMode const SemanticInterpreterCullMode::mCullModes[4] = {GX_CULL_ALL, GX_CULL_NONE, GX_CULL_FRONT,
                                                               GX_CULL_BACK};

void SemanticInterpreterCullMode::interpretSemantic(RALGraphicsParametersWii& block)
{
    // Being unsigned, a negative number turns into a large one and fails the same range check.
    unsigned int const value = readWord();
    if (value < 4)
    {
        block.cullMode = mCullModes[value];
    }
}
