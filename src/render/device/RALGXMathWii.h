#pragma once
#include "core/math/ZKUColor.h"

#include "console/GX.h"

#include <algorithm>

// Conversions between the engine's values and the graphics library's.
namespace RALGXMathWii
{
// Each channel from 0..1 to 0..255, clamped.
inline GXColor convertZKUColorToGXColor(ZKUColor const& colour)
{
    auto const byte = [](float channel)
    { return static_cast<u8>(std::clamp(channel * 255.0f, 0.0f, 255.0f)); };
    return GXColor{byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)};
}
} // namespace RALGXMathWii
