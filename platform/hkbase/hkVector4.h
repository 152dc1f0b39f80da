#pragma once
#include "hkbase/hkBaseTypes.h"

// Four floats; points and directions keep w as written in the file.
struct hkVector4
{
    hkReal x = 0.0f;
    hkReal y = 0.0f;
    hkReal z = 0.0f;
    hkReal w = 0.0f;
};
