#include "render/scene/ZKFastSkinner.h"
#include "animkit/hkMatrix4.h"
#include "animkit/hkQsTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace ZKFastSkinner;

namespace
{
// One vertex record as the scene files store it: position, normal, tangent, two texture-coordinate
// sets and the packed joint weights.
struct Vertex
{
    float position[3];
    float normal[3];
    float tangent[3];
    float uv[4];
    ZKPackedJointWeight weights;
};

Streams streamsOf(std::vector<Vertex> const& v, unsigned int sets, bool tangents)
{
    auto const* base = reinterpret_cast<unsigned char const*>(v.data());
    Streams in;
    in.vertexCount = static_cast<unsigned int>(v.size());
    in.positions = base + offsetof(Vertex, position);
    in.normals = base + offsetof(Vertex, normal);
    in.tangents = tangents ? base + offsetof(Vertex, tangent) : nullptr;
    in.weights = base + offsetof(Vertex, weights);
    in.texCoords = base + offsetof(Vertex, uv);
    in.positionStride = in.normalStride = in.tangentStride = in.weightStride = in.texCoordStride =
        sizeof(Vertex);
    in.texCoordSets = sets;
    return in;
}

// A joint that moves points by (dx, dy, dz) and scales them by s.
JointMatrix joint(float dx, float dy, float dz, float s = 1.0f)
{
    return {{s, 0, 0, dx, 0, s, 0, dy, 0, 0, s, dz}};
}

hkQsTransform bone(float tx, float ty, float tz, float sx = 1.0f)
{
    hkQsTransform t;
    t.m_translation = {tx, ty, tz, 0};
    t.m_scale = {sx, 1, 1, 0};
    return t;
}

Vertex vertex(ZKPackedJointWeight const& w)
{
    return {{1, 2, 3}, {0, 1, 0}, {1, 0, 0}, {0.25f, 0.5f, 0.75f, 1.0f}, w};
}
} // namespace

// Influences end at the first index 0xFFFFFFFF, and each weighs weight / 255: a full weight follows
// its joint exactly, two weights of 128 and 127 blend the joints in that proportion.
TEST(ZKFastSkinnerTest, WeightsBlendTheJointsTheyName)
{
    std::vector<JointMatrix> joints = {joint(0, 0, 0), joint(10, 0, 0), joint(0, 20, 0), joint(0, 0, 30)};
    struct Case
    {
        ZKPackedJointWeight weights;
        float expected[3];
    };
    Case const cases[] = {
        {{{255, 0, 0, 0}, {3, kNoJoint, 0, 0}}, {1, 2, 33}},
        {{{128, 127, 0, 0}, {1, 2, kNoJoint, 0}},
         {1 + 10 * 128.0f / 255, 2 + 20 * 127.0f / 255, 3 * (128.0f + 127.0f) / 255}},
        // What follows the end marker is never read, however large.
        {{{255, 99, 0, 0}, {0, kNoJoint, 1000, 1000}}, {1, 2, 3}},
    };
    for (Case const& c : cases)
    {
        std::vector<Vertex> const in = {vertex(c.weights)};
        float out[8] = {};
        skinStrided(joints.data(), streamsOf(in, 1, false), out, 8);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(out[i], c.expected[i], 1e-5f) << "component " << i;
        }
    }
}

// A first bone whose scale is within 0.01 of 1 turns scaling off for every bone; a larger one
// turns it on for every bone.
TEST(ZKFastSkinnerTest, TheFirstBonesScaleDecidesWhetherAnyBoneScales)
{
    std::vector<hkMatrix4> bindings(2);
    bindings[0].setIdentity();
    bindings[1].setIdentity();
    for (float first : {1.005f, 1.02f})
    {
        hkQsTransform const bones[] = {bone(0, 0, 0, first), bone(5, 0, 0, 2.0f)};
        JointMatrix joints[2];
        buildJointMatrices(bones, 2, bindings.data(), joints);
        bool const scaled = first > 1.01f;
        EXPECT_FLOAT_EQ(joints[0].m[0], scaled ? first : 1.0f);
        EXPECT_FLOAT_EQ(joints[1].m[0], scaled ? 2.0f : 1.0f);
        EXPECT_FLOAT_EQ(joints[1].m[3], 5.0f);
    }
}

// Joint = bone (translation, rotation, scale) times the binding: a bone turned a quarter about y
// and moved, over a binding that moves by (1, 0, 0).
TEST(ZKFastSkinnerTest, AJointIsTheBoneTimesItsBinding)
{
    hkQsTransform turned = bone(0, 5, 0);
    float const half = std::sqrt(0.5f);
    turned.m_rotation.m_vec = {0, half, 0, half};
    hkMatrix4 binding;
    binding.setIdentity();
    binding.m_cols[3] = {1, 0, 0, 1};
    JointMatrix j;
    buildJointMatrices(&turned, 1, &binding, &j);
    // The point (1, 0, 0) of the binding's space is (2, 0, 0) in the bone's: turned to (0, 0, -2).
    float const p[3] = {j.m[0] + j.m[3], j.m[4] + j.m[7], j.m[8] + j.m[11]};
    EXPECT_NEAR(p[0], 0.0f, 1e-5f);
    EXPECT_NEAR(p[1], 5.0f, 1e-5f);
    EXPECT_NEAR(p[2], -2.0f, 1e-5f);
}

// Every kernel gives the same positions and normals; the streaming one also writes the texture
// coordinates, the tangent one the tangent and normal x tangent, and the strided ones leave the
// rest of each vertex alone.
TEST(ZKFastSkinnerTest, TheKernelsAgree)
{
    std::vector<JointMatrix> joints = {joint(1, 0, 0, 2.0f), joint(0, 1, 0)};
    std::vector<Vertex> const in = {vertex({{200, 55, 0, 0}, {0, 1, kNoJoint, 0}}),
                                    vertex({{255, 0, 0, 0}, {1, kNoJoint, 0, 0}})};
    std::vector<float> strided(20, -7.0f), streamed(20, -7.0f), tangents(36, -7.0f), packed(12, -7.0f);
    skinStrided(joints.data(), streamsOf(in, 2, false), strided.data(), 10);
    skinStreamed(joints.data(), streamsOf(in, 2, false), streamed.data());
    skinTangents(joints.data(), streamsOf(in, 2, true), tangents.data(), 18);
    skinPacked(joints.data(), streamsOf(in, 2, false), packed.data());
    for (int v = 0; v < 2; ++v)
    {
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_FLOAT_EQ(streamed[v * 10 + i], strided[v * 10 + i]);
            EXPECT_FLOAT_EQ(tangents[v * 18 + i], strided[v * 10 + i]);
            EXPECT_FLOAT_EQ(packed[v * 6 + i], strided[v * 10 + i]);
        }
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_FLOAT_EQ(streamed[v * 10 + 6 + i], in[v].uv[i]);
            EXPECT_FLOAT_EQ(strided[v * 10 + 6 + i], -7.0f);
        }
    }
    // Vertex 0: 200/255 of a doubling plus 55/255 of none turns the tangent (1, 0, 0) into
    // (455/255, 0, 0) and the normal (0, 1, 0) likewise; the binormal is their cross product.
    float const scale = 455.0f / 255.0f;
    EXPECT_FLOAT_EQ(tangents[6], scale);
    EXPECT_FLOAT_EQ(tangents[11], -scale * scale);
    float const a = 200.0f / 255, b = 55.0f / 255;
    EXPECT_FLOAT_EQ(strided[0], a * 3 + b * 1);
    EXPECT_FLOAT_EQ(strided[1], a * 4 + b * 3);
    EXPECT_FLOAT_EQ(strided[2], a * 6 + b * 3);
}

// The kernels give, bit for bit, the sums the blend names taken element by element in order:
// the first weighted joint plus the later ones, then each row's dot product left to right. The
// skinned vertices, and the pictures drawn from them, stay the same whatever way they are worked.
TEST(ZKFastSkinnerTest, TheKernelsKeepTheBlendsOrderOfSums)
{
    std::mt19937 random(131);
    std::uniform_real_distribution<float> any(-3.0f, 3.0f);
    std::vector<JointMatrix> joints(6);
    for (JointMatrix& j : joints)
        for (float& e : j.m)
            e = any(random);
    std::vector<Vertex> in;
    for (unsigned int v = 0; v < 64; ++v)
    {
        unsigned int const used = 1 + v % kMaxInfluences;
        ZKPackedJointWeight w{{0, 0, 0, 0}, {kNoJoint, kNoJoint, kNoJoint, kNoJoint}};
        for (unsigned int k = 0; k < used; ++k)
        {
            w.weights[k] = static_cast<float>(random() % 256);
            w.indices[k] = random() % joints.size();
        }
        in.push_back({{any(random), any(random), any(random)}, {any(random), any(random), any(random)}, {}, {}, w});
    }
    std::vector<float> out(in.size() * 10);
    skinStrided(joints.data(), streamsOf(in, 2, false), out.data(), 10);
    for (std::size_t v = 0; v < in.size(); ++v)
    {
        ZKPackedJointWeight const& w = in[v].weights;
        float m[12];
        for (int e = 0; e < 12; ++e)
        {
            m[e] = joints[w.indices[0]].m[e] * (w.weights[0] * QUANTIZE_SCALE);
            for (unsigned int k = 1; k < kMaxInfluences && w.indices[k] != kNoJoint; ++k)
                m[e] += joints[w.indices[k]].m[e] * (w.weights[k] * QUANTIZE_SCALE);
        }
        for (int r = 0; r < 3; ++r)
        {
            float const* row = m + r * 4;
            float const* p = in[v].position;
            float const* n = in[v].normal;
            EXPECT_EQ(out[v * 10 + r], row[0] * p[0] + row[1] * p[1] + row[2] * p[2] + row[3]) << v;
            EXPECT_EQ(out[v * 10 + 3 + r], row[0] * n[0] + row[1] * n[1] + row[2] * n[2]) << v;
        }
    }
}

// The largest joint index any vertex uses, influences after the end marker not counted.
TEST(ZKFastSkinnerTest, TheLargestJointIndexIsFound)
{
    std::vector<Vertex> const in = {vertex({{200, 55, 0, 0}, {4, 1, kNoJoint, 99}}),
                                    vertex({{255, 0, 0, 0}, {2, kNoJoint, 0, 0}})};
    EXPECT_EQ(maxJointIndex(streamsOf(in, 1, false)), 4);
    EXPECT_EQ(maxJointIndex(streamsOf({}, 1, false)), -1);
    std::vector<Vertex> const unbound = {vertex({{255, 0, 0, 0}, {kNoJoint, 0, 0, 0}})};
    EXPECT_EQ(maxJointIndex(streamsOf(unbound, 1, false)), static_cast<long>(kNoJoint));
}
