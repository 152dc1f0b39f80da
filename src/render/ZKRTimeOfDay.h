#pragma once
#include "core/math/ZKUColor.h"
#include "core/string/ZKString.h"

// A column of a light matrix: a named point on the time axis with its ambient and shadow colours.
struct ZKRTimeOfDay
{
    ZKUColor ambient;
    // The shadow intensity.
    ZKUColor shadow;
    ZKString name;
    float time = 0.0f;
};
