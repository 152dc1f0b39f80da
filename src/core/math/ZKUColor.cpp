#include "core/math/ZKUColor.h"

#include <algorithm>
#include <cmath>

bool ZKUColor::RGBtoHSV(float r, float g, float b, float* h, float* s, float* v)
{
    float const max = std::max({r, g, b});
    float const delta = max - std::min({r, g, b});
    *v = max;
    if (delta == 0.0f)
    {
        *s = 0.0f;
        *h = 0.0f;
        return true;
    }
    if (max == 0.0f)
    {
        return false;
    }
    *s = delta / max;
    float hue;
    if (r == max)
    {
        hue = (g - b) / delta;
    }
    else if (g == max)
    {
        hue = 2.0f + (b - r) / delta;
    }
    else
    {
        hue = 4.0f + (r - g) / delta;
    }
    hue *= 60.0f;
    if (hue < 0.0f)
    {
        hue += 360.0f;
    }
    *h = hue;
    return true;
}

void ZKUColor::HSVtoRGB(float* r, float* g, float* b, float h, float s, float v)
{
    if (s == 0.0f)
    {
        *r = v;
        *g = v;
        *b = v;
        return;
    }
    // A hue of 360 (which RGBtoHSV gives for a tiny negative hue) or beyond is the same as the hue a
    // turn lower, not a seventh sector.
    float hue = std::fmod(h, 360.0f);
    if (hue < 0.0f)
    {
        hue += 360.0f;
    }
    // Counted rather than converted, so that a NaN hue cannot index outside the six sectors.
    float const sectors = hue / 60.0f;
    int sector = 0;
    while (sector < 5 && sectors >= static_cast<float>(sector + 1))
    {
        ++sector;
    }
    float const f = sectors - static_cast<float>(sector);
    float const p = v * (1.0f - s);
    float const q = v * (1.0f - s * f);
    float const t = v * (1.0f - s * (1.0f - f));
    float const rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    *r = rgb[sector][0];
    *g = rgb[sector][1];
    *b = rgb[sector][2];
}
