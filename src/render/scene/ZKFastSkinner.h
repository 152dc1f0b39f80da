#pragma once

class hkMatrix4;
class hkQsTransform;

// The processor skinner's maths: joint matrices from a pose and its binding, and the kernels that
// blend each vertex by up to four joints. Every kernel gives the same blend: the vertex matrix is
// the sum of weight / 255 times the joint's matrix over the first influence and the ones after it
// up to the first index kNoJoint; positions are moved by it, normals and tangents turned by its
// 3 x 3 part, and the binormal is normal x tangent. Nothing is renormalised.
namespace ZKFastSkinner
{
// A 3 x 4 matrix row by row: three rotation-scale elements, then the translation.
struct JointMatrix
{
    float m[12];
};
static_assert(sizeof(JointMatrix) == 48);

// One vertex's influences: weights in units of 1/255, then joint indices.
struct ZKPackedJointWeight
{
    float weights[4];
    unsigned int indices[4];
};
static_assert(sizeof(ZKPackedJointWeight) == 32);

inline constexpr unsigned int kNoJoint = 0xFFFFFFFFu;
inline constexpr unsigned int kMaxInfluences = 4;
extern float const QUANTIZE_SCALE;

// |1 - x| > 0.01.
bool fpNotEqualToOne(float x);

// Joint i = model-space bone i (translation * rotation * scale) times binding i. Scale counts only
// when the first bone's differs from 1 in some axis; then every bone's own scale is used.
void buildJointMatrices(hkQsTransform const* bones, unsigned int count, hkMatrix4 const* bindings,
                        JointMatrix* out);

// The streams a kernel reads, each an element of the first vertex and a stride in bytes.
struct Streams
{
    unsigned int vertexCount = 0;
    unsigned char const* positions = nullptr;
    unsigned int positionStride = 0;
    unsigned char const* normals = nullptr;
    unsigned int normalStride = 0;
    unsigned char const* tangents = nullptr; // null without a tangent stream
    unsigned int tangentStride = 0;
    unsigned char const* weights = nullptr;
    unsigned int weightStride = 0;
    unsigned char const* texCoords = nullptr; // float pairs, one per set
    unsigned int texCoordStride = 0;
    unsigned int texCoordSets = 0;
};

// Largest joint index any vertex uses, or -1 when none uses one.
long maxJointIndex(Streams const& in);

// Position and normal into each output vertex at strideFloats; the rest of it stays.
void skinStrided(JointMatrix const* joints, Streams const& in, float* out, unsigned int strideFloats);
// Positions and normals back to back, six floats a vertex.
void skinPacked(JointMatrix const* joints, Streams const& in, float* out);
// Whole vertices written in order: position, normal, then the texture coordinates copied from
// their stream, four floats with two sets, two otherwise.
void skinStreamed(JointMatrix const* joints, Streams const& in, float* out);
// Position, normal, tangent and binormal into each output vertex at strideFloats.
void skinTangents(JointMatrix const* joints, Streams const& in, float* out, unsigned int strideFloats);
} // namespace ZKFastSkinner
