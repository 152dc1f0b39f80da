/*
 * Replaces the first compare function only if the linked alpha-test interpreter last switched
 * testing on, so that one has to run first; a value outside the table changes nothing.
 */
#include "render/device/SemanticInterpreterAlphaFunc.h"
#include "render/device/SemanticInterpreterAlphaTest.h"

void SemanticInterpreterAlphaFunc::interpretSemantic(RALGraphicsParametersWii& block)
{
    unsigned int function;
    if (mAlphaTest.AlphaTestEnabled() && lookUp(function))
    {
        block.alphaCompare.comp0 = function;
    }
}
