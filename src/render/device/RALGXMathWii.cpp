/*
 * Converts float colours to bytes, one channel at a time.
 */
#include "render/device/RALGXMathWii.h"

#include "core/math/ZKUColor.h"

#include <algorithm>

namespace
{
u8 toByte(float channel)
{
    // Written so that a NaN gives 0.
    float const scaled = channel * 256.0f;
    // 0.5 gives 128; 1.0 scales to 256 and saturates to 255.
    return scaled >= 255.0f ? 255 : (scaled > 0.0f ? static_cast<u8>(scaled) : 0);
}
} // namespace

GXColor RALGXMathWii::convertZKUColorToGXColor(ZKUColor const& colour)
{
    return {toByte(colour.r), toByte(colour.g), toByte(colour.b), toByte(colour.a)};
}
