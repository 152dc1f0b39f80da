#pragma once

// Four floats: homogeneous points and shader parameter rows.
class ZKUVector4
{
public:
    constexpr ZKUVector4() = default;
    constexpr ZKUVector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    bool operator==(ZKUVector4 const&) const = default;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};
