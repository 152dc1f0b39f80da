/*
 * Builds and combines 3x4 affine matrices (a 3x3 part with translation in column 3, applied to
 * column vectors) and fills 4x4 projection matrices. The scale, rotation and inverse builders pass
 * their 3x3 part through one helper that also zeroes the translation, so a translation has to be
 * written after it. Inverse, concatenation and transpose finish reading their inputs before they
 * write, so the output may be one of the inputs. The projections and the look-at view share a
 * convention: the camera looks down negative z.
 */
#include "console/MTX.h"

#include <cmath>
#include <cstring>

namespace
{
void setRotation(Mtx m, f32 const (&r)[3][3])
{
    for (int row = 0; row < 3; ++row)
    {
        for (int col = 0; col < 3; ++col)
        {
            m[row][col] = r[row][col];
        }
        m[row][3] = 0.0f;
    }
}
} // namespace

void PSMTXIdentity(Mtx m)
{
    PSMTXScale(m, 1.0f, 1.0f, 1.0f);
}

void PSMTXScale(Mtx m, f32 x, f32 y, f32 z)
{
    setRotation(m, {{x, 0.0f, 0.0f}, {0.0f, y, 0.0f}, {0.0f, 0.0f, z}});
}

void PSMTXTrans(Mtx m, f32 x, f32 y, f32 z)
{
    PSMTXIdentity(m);
    m[0][3] = x;
    m[1][3] = y;
    m[2][3] = z;
}

// Axis-angle rotation, counter-clockwise when seen from the axis tip: a quarter turn about z takes
// +x to +y. The axis may have any non-zero length.
void PSMTXRotAxisRad(Mtx m, Vec const* axis, f32 radians)
{
    f32 const lengthSqr = axis->x * axis->x + axis->y * axis->y + axis->z * axis->z;
    // A zero axis has no direction and would divide by zero below, so it gives no rotation.
    if (lengthSqr == 0.0f)
    {
        PSMTXIdentity(m);
        return;
    }
    f32 const inv = 1.0f / std::sqrt(lengthSqr);
    f32 const x = axis->x * inv;
    f32 const y = axis->y * inv;
    f32 const z = axis->z * inv;
    f32 const c = std::cos(radians);
    f32 const s = std::sin(radians);
    f32 const t = 1.0f - c;
    setRotation(m, {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                    {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                    {t * x * z - s * y, t * y * z + s * x, t * z * z + c}});
}

void PSMTXQuat(Mtx m, Quaternion const* q)
{
    f32 const normSqr = q->x * q->x + q->y * q->y + q->z * q->z + q->w * q->w;
    // Dividing by the squared length lets a quaternion of any length give a pure rotation: (0, 0,
    // 1, 1) has normSqr 2 and s 1, a quarter turn about z. A zero quaternion gives s 0 and so the
    // identity.
    f32 const s = normSqr > 0.0f ? 2.0f / normSqr : 0.0f;
    f32 const xs = q->x * s;
    f32 const ys = q->y * s;
    f32 const zs = q->z * s;
    f32 const wx = q->w * xs;
    f32 const wy = q->w * ys;
    f32 const wz = q->w * zs;
    f32 const xx = q->x * xs;
    f32 const xy = q->x * ys;
    f32 const xz = q->x * zs;
    f32 const yy = q->y * ys;
    f32 const yz = q->y * zs;
    f32 const zz = q->z * zs;
    setRotation(m, {{1.0f - (yy + zz), xy - wz, xz + wy},
                    {xy + wz, 1.0f - (xx + zz), yz - wx},
                    {xz - wy, yz + wx, 1.0f - (xx + yy)}});
}

// Returns 1 on success, or 0 with inv left untouched when the determinant is exactly zero.
u32 PSMTXInverse(Mtx const src, Mtx inv)
{
    // Cofactors of the 3x3 part; their transpose over the determinant is its inverse.
    f32 const c00 = src[1][1] * src[2][2] - src[1][2] * src[2][1];
    f32 const c01 = src[1][2] * src[2][0] - src[1][0] * src[2][2];
    f32 const c02 = src[1][0] * src[2][1] - src[1][1] * src[2][0];
    f32 const det = src[0][0] * c00 + src[0][1] * c01 + src[0][2] * c02;
    if (det == 0.0f)
    {
        return 0;
    }
    f32 const invDet = 1.0f / det;
    f32 r[3][3];
    r[0][0] = c00 * invDet;
    r[1][0] = c01 * invDet;
    r[2][0] = c02 * invDet;
    r[0][1] = (src[0][2] * src[2][1] - src[0][1] * src[2][2]) * invDet;
    r[1][1] = (src[0][0] * src[2][2] - src[0][2] * src[2][0]) * invDet;
    r[2][1] = (src[0][1] * src[2][0] - src[0][0] * src[2][1]) * invDet;
    r[0][2] = (src[0][1] * src[1][2] - src[0][2] * src[1][1]) * invDet;
    r[1][2] = (src[0][2] * src[1][0] - src[0][0] * src[1][2]) * invDet;
    r[2][2] = (src[0][0] * src[1][1] - src[0][1] * src[1][0]) * invDet;
    f32 t[3];
    for (int row = 0; row < 3; ++row)
    {
        // The inverse translation is the original one taken through the inverse 3x3 part and
        // negated. It is kept aside because writing inv first could overwrite src.
        t[row] = -(r[row][0] * src[0][3] + r[row][1] * src[1][3] + r[row][2] * src[2][3]);
    }
    setRotation(inv, r);
    for (int row = 0; row < 3; ++row)
    {
        inv[row][3] = t[row];
    }
    return 1;
}

void PSMTXConcat(Mtx const a, Mtx const b, Mtx ab)
{
    f32 r[3][4];
    for (int row = 0; row < 3; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            r[row][col] = a[row][0] * b[0][col] + a[row][1] * b[1][col] + a[row][2] * b[2][col];
        }
        // The unstored fourth row counts as 0 0 0 1, so a's translation is added to the last
        // column only.
        r[row][3] += a[row][3];
    }
    std::memcpy(ab, r, sizeof(r));
}

void PSMTXTranspose(Mtx const src, Mtx xpose)
{
    // The translation isn't carried over; column 3 stays zero from this initialiser.
    f32 r[3][4] = {};
    for (int row = 0; row < 3; ++row)
    {
        for (int col = 0; col < 3; ++col)
        {
            r[row][col] = src[col][row];
        }
    }
    std::memcpy(xpose, r, sizeof(r));
}

void C_MTXFrustum(Mtx44 m, f32 top, f32 bottom, f32 left, f32 right, f32 nearZ, f32 farZ)
{
    std::memset(m, 0, sizeof(Mtx44));
    f32 const width = right - left;
    f32 const height = top - bottom;
    f32 const depth = farZ - nearZ;
    m[0][0] = 2.0f * nearZ / width;
    m[0][2] = (right + left) / width;
    m[1][1] = 2.0f * nearZ / height;
    m[1][2] = (top + bottom) / height;
    // Depth runs from -1 at the near plane to 0 at the far one after the divide by w, which is -z.
    // With near 1 and far 11, z = -1 gives 0.1 - 1.1 = -1, and z = -11 gives 1.1 - 1.1 = 0.
    m[2][2] = -nearZ / depth;
    m[2][3] = -(farZ * nearZ) / depth;
    m[3][2] = -1.0f;
}

void C_MTXOrtho(Mtx44 m, f32 top, f32 bottom, f32 left, f32 right, f32 nearZ, f32 farZ)
{
    std::memset(m, 0, sizeof(Mtx44));
    f32 const width = right - left;
    f32 const height = top - bottom;
    f32 const depth = farZ - nearZ;
    m[0][0] = 2.0f / width;
    // Moves the centre of the range to 0: left 0 and right 640 give -1 here, so x = 0 lands on -1
    // and x = 640 on 1.
    m[0][3] = -(right + left) / width;
    m[1][1] = 2.0f / height;
    m[1][3] = -(top + bottom) / height;
    // Same -1 to 0 depth range as the frustum, but linear in z since w stays 1.
    m[2][2] = -1.0f / depth;
    m[2][3] = -farZ / depth;
    m[3][3] = 1.0f;
}

namespace
{
// A zero vector comes back unchanged instead of being divided by zero.
Vec normalised(Vec v)
{
    f32 const length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.0f ? Vec{v.x / length, v.y / length, v.z / length} : v;
}

Vec cross(Vec a, Vec b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

f32 dot(Vec a, Vec b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
} // namespace

void C_MTXLookAt(Mtx m, Vec const* camPos, Vec const* camUp, Vec const* target)
{
    // Points from the target back to the camera, which puts the target on negative z.
    Vec const look = normalised({camPos->x - target->x, camPos->y - target->y, camPos->z - target->z});
    Vec const right = normalised(cross(*camUp, look));
    // Already unit length when right is, as look and right are perpendicular.
    Vec const up = cross(look, right);
    Vec const axes[3] = {right, up, look};
    for (int row = 0; row < 3; ++row)
    {
        m[row][0] = axes[row].x;
        m[row][1] = axes[row].y;
        m[row][2] = axes[row].z;
        // Takes the camera position to the origin: from (0, 0, 5) looking at the origin, row 2
        // gets -5, so the target lies at z = -5.
        m[row][3] = -dot(axes[row], *camPos);
    }
}
