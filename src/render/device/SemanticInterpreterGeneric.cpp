#include "render/device/SemanticInterpreterGeneric.h"

#include <cstring>

void SemanticInterpreterGeneric::interpretSemantic(RALGraphicsParametersWii&)
{
    if (mpTarget != nullptr && mWidth != 0 && mpData != nullptr)
    {
        std::memcpy(mpTarget, mpData, mWidth);
    }
}
