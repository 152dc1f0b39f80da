/*
 * Converts four floats to a GXColor and stores it through the reference given at construction, not
 * through the block argument. Without data the target keeps its colour.
 */
#include "render/device/SemanticInterpreterColor.h"

#include "core/math/ZKUColor.h"
#include "render/device/RALGXMathWii.h"

void SemanticInterpreterColor::interpretSemantic(RALGraphicsParametersWii&)
{
    if (mpData == nullptr)
    {
        return;
    }
    float c[4];
    readValue(c, sizeof(c));
    mTarget = RALGXMathWii::convertZKUColorToGXColor(ZKUColor(c[0], c[1], c[2], c[3]));
}
