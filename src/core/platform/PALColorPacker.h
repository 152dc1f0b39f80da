#pragma once

// Colours as the console's graphics processor takes them: four bytes, red first.
class PALColorPacker
{
public:
    // Each channel times 256, the fraction dropped, held to 0..255 (not-a-number gives 0).
    static void packRGBAWii(float const* rgba, unsigned char* bytes);
    // Each byte times 1/255.
    static void unpackRGBAWii(unsigned char const* bytes, float* rgba);
};
