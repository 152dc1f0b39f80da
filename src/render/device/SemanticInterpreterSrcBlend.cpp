/*
 * Stores the looked-up source blend factor; a failed lookup leaves the block unchanged.
 */
#include "render/device/SemanticInterpreterSrcBlend.h"

void SemanticInterpreterSrcBlend::interpretSemantic(RALGraphicsParametersWii& block)
{
    unsigned int factor;
    if (lookUp(factor))
    {
        block.blend.srcFactor = factor;
    }
}
