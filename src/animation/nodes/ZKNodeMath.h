/*
 * Supplies the small vector and angle helpers that the steering and clip-picking code builds on.
 * The functions are stateless and return new values, and degenerate input such as a zero vector or
 * a cosine just past 1 gives a defined result.
 */
#pragma once
#include "animkit/hkQuaternion.h"
#include "hkbase/hkVector4.h"

#include <algorithm>
#include <cmath>

// Three-component vector arithmetic for the graph nodes (w is carried as 0), and the angle
// conversions the nodes share.
struct ZKNodeMath
{
    // Rounded, so it is not the exact inverse of kDegToRad: kPi times this is about 180.013.
    // Convert both ways with the same constant to get the starting angle back.
    static constexpr hkReal kRadToDeg = 57.3f;
    static constexpr hkReal kDegToRad = 0.0174533f;
    static constexpr hkReal kPi = 3.14159f;

    static hkVector4 add(hkVector4 const& a, hkVector4 const& b)
    {
        return {a.x + b.x, a.y + b.y, a.z + b.z, 0.0f};
    }
    static hkVector4 sub(hkVector4 const& a, hkVector4 const& b)
    {
        return {a.x - b.x, a.y - b.y, a.z - b.z, 0.0f};
    }
    static hkVector4 mul(hkVector4 const& a, hkReal s) { return {a.x * s, a.y * s, a.z * s, 0.0f}; }
    static hkReal dot(hkVector4 const& a, hkVector4 const& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static hkVector4 cross(hkVector4 const& a, hkVector4 const& b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
    }
    static hkReal length(hkVector4 const& a) { return std::sqrt(dot(a, a)); }
    // A zero vector stays zero.
    static hkVector4 normalized(hkVector4 const& a)
    {
        hkReal const l = length(a);
        return l > 0.0f ? mul(a, 1.0f / l) : hkVector4{0.0f, 0.0f, 0.0f, 0.0f};
    }
    static hkVector4 horizontal(hkVector4 const& a) { return {a.x, 0.0f, a.z, 0.0f}; }
    static hkVector4 rotated(hkVector4 const& v, hkVector4 const& axis, hkReal radians)
    {
        hkQuaternion q;
        q.setAxisAngle(normalized(axis), radians);
        hkVector4 r = q.rotate(v);
        r.w = 0.0f;
        return r;
    }
    // Arc cosine of an argument clamped to [-1, 1]: rounding never gives NaN.
    static hkReal safeAcos(hkReal c)
    {
        // The negated comparison also sends NaN here, so a NaN cosine yields an angle of 0.
        if (!(c < 1.0f))
            return 0.0f;
        if (!(c > -1.0f))
            return kPi;
        return std::acos(c);
    }
    // The upper bound is applied last, so hi wins if lo is greater than hi.
    static hkReal clamp(hkReal v, hkReal lo, hkReal hi) { return std::min(std::max(v, lo), hi); }
};
