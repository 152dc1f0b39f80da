/*
 * Writes the destination factor only for values inside the table, 0 to 10.
 */
#include "render/device/SemanticInterpreterDstBlend.h"

void SemanticInterpreterDstBlend::interpretSemantic(RALGraphicsParametersWii& block)
{
    unsigned int factor;
    if (lookUp(factor))
    {
        block.blend.dstFactor = factor;
    }
}
