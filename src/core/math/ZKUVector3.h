#pragma once

class ZKUMatrix;

// Three floats: positions, directions and offsets of all spatial code.
class ZKUVector3
{
public:
    constexpr ZKUVector3() = default;
    constexpr ZKUVector3(float x, float y, float z) : x(x), y(y), z(z) {}

    ZKUVector3 operator+(ZKUVector3 const& o) const { return {x + o.x, y + o.y, z + o.z}; }
    ZKUVector3 operator-(ZKUVector3 const& o) const { return {x - o.x, y - o.y, z - o.z}; }
    ZKUVector3 operator-() const { return {-x, -y, -z}; }
    ZKUVector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    ZKUVector3& operator+=(ZKUVector3 const& o);
    ZKUVector3& operator*=(float s);
    // Exact comparison of the components.
    bool operator==(ZKUVector3 const&) const = default;

    float dot(ZKUVector3 const& o) const { return x * o.x + y * o.y + z * o.z; }
    float lengthSqr() const { return dot(*this); }
    float length() const;
    // this x other, right-handed: X x Y = Z.
    ZKUVector3 cross(ZKUVector3 const& o) const;

    // Scales by the fast reciprocal length. No guard: a zero vector becomes NaN.
    void normalize();
    // A copy scaled by the fast reciprocal length; NaN for a zero vector.
    ZKUVector3 normalized() const;
    // All three components exactly 0.
    bool isPreciselyZero() const;
    // normalize(), except that a zero vector stays zero.
    void safeNormalize();

    // Heading about +Y in [-pi, pi]: +Z is 0, +X is pi/2.
    float getYaw() const;
    // asin(y) of a unit vector.
    float getPitch() const;
    // Angle between two unit vectors; the dot product is clamped to [-1, 1].
    float getInteriorAngle(ZKUVector3 const& o) const;
    // The rotation that turns this direction onto `to`. Opposite directions give pi and equal ones
    // 0 (within kEpsilon per component), both about +Y.
    void calcAngleOfRotation(ZKUVector3 const& to, ZKUVector3& axis, float& angle) const;
    // The point as the row vector (x, y, z, 1) times m, divided by the resulting w: the translation
    // is m's row 3 and w comes from its column 3.
    void transform(ZKUMatrix const& m);

    static ZKUVector3 const identity; // the zero vector
    static ZKUVector3 const kVectorOrigin;
    static ZKUVector3 const kVectorAxisX;
    static ZKUVector3 const kVectorAxisY;
    static ZKUVector3 const kVectorAxisZ;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

inline constexpr ZKUVector3 ZKUVector3::identity{0.0f, 0.0f, 0.0f};
inline constexpr ZKUVector3 ZKUVector3::kVectorOrigin{0.0f, 0.0f, 0.0f};
inline constexpr ZKUVector3 ZKUVector3::kVectorAxisX{1.0f, 0.0f, 0.0f};
inline constexpr ZKUVector3 ZKUVector3::kVectorAxisY{0.0f, 1.0f, 0.0f};
inline constexpr ZKUVector3 ZKUVector3::kVectorAxisZ{0.0f, 0.0f, 1.0f};

// Every component of a within tolerance of b's (FloatEqual).
bool VectorEqual(ZKUVector3 const& a, ZKUVector3 const& b, float tolerance);
