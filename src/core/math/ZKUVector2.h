#pragma once

// Two floats: screen positions and texture coordinates.
class ZKUVector2
{
public:
    constexpr ZKUVector2() = default;
    constexpr ZKUVector2(float x, float y) : x(x), y(y) {}

    ZKUVector2 operator+(ZKUVector2 const& o) const { return {x + o.x, y + o.y}; }
    ZKUVector2 operator-(ZKUVector2 const& o) const { return {x - o.x, y - o.y}; }
    ZKUVector2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(ZKUVector2 const&) const = default;

    // Divides by the exact length; a zero vector stays zero.
    void normalize();

    float x = 0.0f;
    float y = 0.0f;
};
