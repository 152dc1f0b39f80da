#pragma once

// A colour of four floats, nominally 0 to 1. Opaque black by default.
class ZKUColor
{
public:
    constexpr ZKUColor() = default;
    constexpr ZKUColor(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}

    bool operator==(ZKUColor const&) const = default;

    // Hue in degrees [0, 360), saturation and value. A grey has hue and saturation 0. False, with h
    // and s untouched, when the brightest channel is 0 but the channels differ (negative input).
    static bool RGBtoHSV(float r, float g, float b, float* h, float* s, float* v);
    // Hue in degrees, taken modulo 360; saturation 0 gives the grey v.
    static void HSVtoRGB(float* r, float* g, float* b, float h, float s, float v);

    static ZKUColor const kTransparent;
    static ZKUColor const kBlack;
    static ZKUColor const kWhite;
    static ZKUColor const kRed;
    static ZKUColor const kGreen;
    static ZKUColor const kBlue;
    static ZKUColor const kYellow;
    static ZKUColor const kCyan;
    static ZKUColor const kMagenta;

    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

inline constexpr ZKUColor ZKUColor::kTransparent{1.0f, 1.0f, 1.0f, 0.0f};
inline constexpr ZKUColor ZKUColor::kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr ZKUColor ZKUColor::kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr ZKUColor ZKUColor::kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr ZKUColor ZKUColor::kGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr ZKUColor ZKUColor::kBlue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr ZKUColor ZKUColor::kYellow{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr ZKUColor ZKUColor::kCyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr ZKUColor ZKUColor::kMagenta{1.0f, 0.0f, 1.0f, 1.0f};
