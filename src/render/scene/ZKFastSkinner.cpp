/*
 * Builds joint matrices from a pose and deforms vertices with them on the processor, using SSE.
 * buildJointMatrices comes first; the skin kernels then go vertex by vertex, blending the joints a
 * vertex names into one matrix and applying it to position and normal. They share that blending
 * and differ in output layout and in what they add, such as copied texture coordinates or a
 * tangent frame. Joint indices are used unchecked, so the joint array must reach past the value
 * maxJointIndex gives.
 */
#include "render/scene/ZKFastSkinner.h"

#include "animkit/hkMatrix4.h"
#include "animkit/hkQsTransform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <xmmintrin.h>

namespace ZKFastSkinner
{
float const QUANTIZE_SCALE = static_cast<float>(1.0 / 255.0);

namespace
{
struct Vec3
{
    float x, y, z;
};

Vec3 read3(unsigned char const* base, unsigned int stride, unsigned int vertex)
{
    Vec3 v;
    // The streams are plain bytes with any stride, so the floats may be unaligned; memcpy reads
    // them without needing alignment. Widening before the multiplication keeps large offsets from
    // wrapping at 32 bits where size_t is wider.
    std::memcpy(&v, base + static_cast<std::size_t>(vertex) * stride, sizeof v);
    return v;
}

ZKPackedJointWeight readWeight(Streams const& in, unsigned int vertex)
{
    ZKPackedJointWeight w;
    std::memcpy(&w, in.weights + static_cast<std::size_t>(vertex) * in.weightStride, sizeof w);
    return w;
}

// A vertex matrix by columns, x, y and z in the first three lanes: the three rotation-scale
// columns, then the translation.
struct Columns
{
    __m128 c[4];
};

// The joint's three rows, weighted.
void weightedRows(float const* joint, float weight, __m128* rows)
{
    __m128 const w = _mm_set1_ps(weight);
    for (int r = 0; r < 3; ++r)
    {
        // An unaligned load, because JointMatrix promises only the alignment of a float.
        rows[r] = _mm_mul_ps(_mm_loadu_ps(joint + r * 4), w);
    }
}

// The vertex matrix of one vertex's influences. Each element is the first weighted joint's plus
// the later ones in order, as a sum element by element gives it, so every kernel writes the same
// bits whatever the width it works in.
Columns blend(JointMatrix const* joints, ZKPackedJointWeight const& w)
{
    __m128 rows[4];
    // The first influence is taken without a test for kNoJoint, so each vertex must name a real
    // joint there. Weights of 204 and 51 give 0.8 and 0.2 of their joints.
    weightedRows(joints[w.indices[0]].m, w.weights[0] * QUANTIZE_SCALE, rows);
    for (unsigned int k = 1; k < kMaxInfluences && w.indices[k] != kNoJoint; ++k)
    {
        __m128 more[3];
        weightedRows(joints[w.indices[k]].m, w.weights[k] * QUANTIZE_SCALE, more);
        for (int r = 0; r < 3; ++r)
        {
            rows[r] = _mm_add_ps(rows[r], more[r]);
        }
    }
    // The zero row completes the 4 x 4 block for the transpose, which turns three rows of four
    // into four columns whose last lane is 0.
    rows[3] = _mm_setzero_ps();
    _MM_TRANSPOSE4_PS(rows[0], rows[1], rows[2], rows[3]);
    return {{rows[0], rows[1], rows[2], rows[3]}};
}

// (c0 x + c1 y) + c2 z: each lane sums as a row's dot product does, left to right.
__m128 turn(Columns const& m, Vec3 const& v)
{
    __m128 const xy = _mm_add_ps(_mm_mul_ps(m.c[0], _mm_set1_ps(v.x)), _mm_mul_ps(m.c[1], _mm_set1_ps(v.y)));
    return _mm_add_ps(xy, _mm_mul_ps(m.c[2], _mm_set1_ps(v.z)));
}

void store3(__m128 v, float* out)
{
    // Writes exactly three floats: two from the low half, then the third, moved down from the high
    // half. A four-float store would spill into the next element, which for skinStrided may be
    // data it has to leave alone.
    _mm_storel_pi(reinterpret_cast<__m64*>(out), v);
    _mm_store_ss(out + 2, _mm_movehl_ps(v, v));
}

void movePoint(Columns const& m, Vec3 const& p, float* out)
{
    store3(_mm_add_ps(turn(m, p), m.c[3]), out);
}

void turnVector(Columns const& m, Vec3 const& v, float* out)
{
    // The translation column is left out because a direction has no position.
    store3(turn(m, v), out);
}

// Hands the blended matrix back so that skinTangents can turn the tangent by the same blend
// without computing it again.
void skinPositionNormal(JointMatrix const* joints, Streams const& in, unsigned int v, float* position,
                        float* normal, Columns& matrix)
{
    matrix = blend(joints, readWeight(in, v));
    movePoint(matrix, read3(in.positions, in.positionStride, v), position);
    turnVector(matrix, read3(in.normals, in.normalStride, v), normal);
}
} // namespace

bool fpNotEqualToOne(float x)
{
    // The tolerance is absolute: 1.005 still counts as one, 1.02 does not.
    return std::fabs(1.0f - x) > 0.01f;
}

void buildJointMatrices(hkQsTransform const* bones, unsigned int count, hkMatrix4 const* bindings,
                        JointMatrix* out)
{
    // Bone 0 decides for the whole pose: while its scale is within the tolerance, even a scale of
    // 2 on another bone is ignored.
    bool const scaled =
        count > 0 && (fpNotEqualToOne(bones[0].m_scale.x) || fpNotEqualToOne(bones[0].m_scale.y) ||
                      fpNotEqualToOne(bones[0].m_scale.z));
    for (unsigned int i = 0; i < count; ++i)
    {
        hkQsTransform const& bone = bones[i];
        // The matrix terms below hold for a unit quaternion; nothing here normalises it.
        float const x = bone.m_rotation.m_vec.x, y = bone.m_rotation.m_vec.y, z = bone.m_rotation.m_vec.z,
                    w = bone.m_rotation.m_vec.w;
        float const sx = scaled ? bone.m_scale.x : 1.0f;
        float const sy = scaled ? bone.m_scale.y : 1.0f;
        float const sz = scaled ? bone.m_scale.z : 1.0f;
        // Row k holds column k of the rotation, scaled by the k-th scale.
        float const rows[3][3] = {
            {sx * (1 - 2 * y * y - 2 * z * z), sx * (2 * x * y + 2 * w * z), sx * (2 * x * z - 2 * w * y)},
            {sy * (2 * x * y - 2 * w * z), sy * (1 - 2 * x * x - 2 * z * z), sy * (2 * y * z + 2 * w * x)},
            {sz * (2 * x * z + 2 * w * y), sz * (2 * y * z - 2 * w * x), sz * (1 - 2 * x * x - 2 * y * y)},
        };
        float const translation[3] = {bone.m_translation.x, bone.m_translation.y, bone.m_translation.z};
        JointMatrix& joint = out[i];
        for (int c = 0; c < 4; ++c)
        {
            // Each binding column is multiplied by rotation and scale. Its fourth component is not
            // read, so the binding is taken as affine, with a last row of 0, 0, 0, 1.
            hkVector4 const& column = bindings[i].m_cols[c];
            for (int r = 0; r < 3; ++r)
            {
                joint.m[r * 4 + c] = column.x * rows[0][r] + column.y * rows[1][r] + column.z * rows[2][r];
            }
        }
        for (int r = 0; r < 3; ++r)
        {
            // The binding's translation is already rotated and scaled at this point; the bone's
            // own is added as it is. Without rotation, a scale of 2, a binding shift of -2 and a
            // bone at 5 give -4 + 5 = 1.
            joint.m[r * 4 + 3] += translation[r];
        }
    }
}

long maxJointIndex(Streams const& in)
{
    long largest = -1;
    for (unsigned int v = 0; v < in.vertexCount; ++v)
    {
        ZKPackedJointWeight const w = readWeight(in, v);
        // Follows the same rule as blend: the first index counts whatever it is, later ones only
        // up to the first kNoJoint.
        for (unsigned int k = 0; k < kMaxInfluences && (k == 0 || w.indices[k] != kNoJoint); ++k)
        {
            largest = std::max(largest, static_cast<long>(w.indices[k]));
        }
    }
    return largest;
}

void skinStrided(JointMatrix const* joints, Streams const& in, float* out, unsigned int strideFloats)
{
    Columns matrix;
    // strideFloats must be at least 6, or each vertex would overwrite part of the one before it.
    for (unsigned int v = 0; v < in.vertexCount; ++v, out += strideFloats)
    {
        skinPositionNormal(joints, in, v, out, out + 3, matrix);
    }
}

void skinPacked(JointMatrix const* joints, Streams const& in, float* out)
{
    Columns matrix;
    for (unsigned int v = 0; v < in.vertexCount; ++v, out += 6)
    {
        skinPositionNormal(joints, in, v, out, out + 3, matrix);
    }
}

void skinStreamed(JointMatrix const* joints, Streams const& in, float* out)
{
    // Coordinates are copied even when texCoordSets is 0, so in.texCoords must point at data. With
    // two sets their four floats must lie side by side in the stream, and an output vertex takes
    // 10 floats instead of 8.
    unsigned int const texFloats = in.texCoordSets == 2 ? 4 : 2;
    Columns matrix;
    for (unsigned int v = 0; v < in.vertexCount; ++v)
    {
        skinPositionNormal(joints, in, v, out, out + 3, matrix);
        out += 6;
        std::memcpy(out, in.texCoords + static_cast<std::size_t>(v) * in.texCoordStride,
                    texFloats * sizeof(float));
        out += texFloats;
    }
}

void skinTangents(JointMatrix const* joints, Streams const& in, float* out, unsigned int strideFloats)
{
    Columns matrix;
    // Each vertex fills 12 floats, so strideFloats must not be smaller, and in.tangents must not
    // be null.
    for (unsigned int v = 0; v < in.vertexCount; ++v, out += strideFloats)
    {
        skinPositionNormal(joints, in, v, out, out + 3, matrix);
        float* const tangent = out + 6;
        turnVector(matrix, read3(in.tangents, in.tangentStride, v), tangent);
        float const* n = out + 3;
        float* const binormal = out + 9;
        // Uses the skinned normal and tangent just written, so out must be readable memory. The
        // order of the product sets the direction: normal (0, 0, 1) and tangent (1, 0, 0) give (0,
        // 1, 0). Its length follows from those two vectors and is not corrected.
        binormal[0] = n[1] * tangent[2] - n[2] * tangent[1];
        binormal[1] = n[2] * tangent[0] - n[0] * tangent[2];
        binormal[2] = n[0] * tangent[1] - n[1] * tangent[0];
    }
}
} // namespace ZKFastSkinner
