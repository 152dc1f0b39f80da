#pragma once

// A rotation as a quaternion (x, y, z vector part, w scalar part); the identity by default.
class ZKUQuaternion
{
public:
    constexpr ZKUQuaternion() = default;
    constexpr ZKUQuaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};
