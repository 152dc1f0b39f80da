/*
 * Converts colours between four floats and four bytes, channel by channel in the same order.
 */
#include "core/platform/PALColorPacker.h"

namespace
{
unsigned char packChannel(float channel)
{
    float const scaled = channel * 256.0f;
    // Written as a negation because comparisons with not-a-number are false.
    if (!(scaled >= 0.0f))
    {
        return 0;
    }
    // 0.5 gives 128; 1.0 gives 256, held to 255.
    return scaled >= 255.0f ? 255 : static_cast<unsigned char>(scaled);
}
} // namespace

void PALColorPacker::packRGBAWii(float const* rgba, unsigned char* bytes)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes[i] = packChannel(rgba[i]);
    }
}

void PALColorPacker::unpackRGBAWii(unsigned char const* bytes, float* rgba)
{
    for (int i = 0; i < 4; ++i)
    {
        rgba[i] = bytes[i] * (1.0f / 255.0f);
    }
}
