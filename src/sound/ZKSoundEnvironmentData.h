#pragma once
#include "core/string/ZKStringToken.h"

// The environment (reverb) an emitter's sounds pass through, and how much.
struct ZKSoundEnvironmentData
{
    ZKStringToken name;
    float value = 1.0f;
};
