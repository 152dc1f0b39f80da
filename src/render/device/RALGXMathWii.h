#pragma once
#include "console/GX.h"

class ZKUColor;

// Colour and matrix helpers between the engine's values and the graphics library's.
namespace RALGXMathWii
{
// Each channel times 256, saturated to 0-255.
GXColor convertZKUColorToGXColor(ZKUColor const& colour);
} // namespace RALGXMathWii
