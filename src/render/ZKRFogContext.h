#pragma once
#include "core/math/ZKUVector4.h"

// The fog values every material that declares "FogParams" receives, as one 32-byte block.
struct ZKRFogContext
{
    static constexpr ZKUVector4 shaderFogParams[2] = {{1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}};
};
