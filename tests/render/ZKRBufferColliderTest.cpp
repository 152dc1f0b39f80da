/*
 * Checks picking a line segment against indexed triangles: which triangle is hit, at what
 * distance, and which attributes come back. Most tests go through one helper that holds the
 * vertices in two forms over the same floats, runs both pick functions and demands the same yes or
 * no from each. The tests then compare the two results, usually in a loop over index 0 for the
 * fast form and 1 for the skinner output. Distances in a result are squared.
 */
#include "render/ZKRBufferCollider.h"

#include "core/math/ZKULineSegment.h"
#include "core/math/ZKUVector2.h"
#include "core/math/ZKUVector3.h"
#include "render/ZKRCollisionResult.h"
#include "render/ZKRFastOutputFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace
{
using Format = ZKRFastVertexFormat;

// Only the source the buffer is built from, never read as raw memory: uv1 is left out of the
// floats when there is a single set.
struct Vertex
{
    ZKUVector3 position;
    ZKUVector3 normal;
    ZKUVector2 uv0;
    ZKUVector2 uv1;
};

// One float buffer read both as an interleaved float fast format (position, normal, then the
// texture-coordinate sets) and as skinner output with the channels three floats apart.
class Vertices
{
public:
    // A vertex takes 8 floats with one coordinate set and 10 with two. Both forms keep a pointer
    // into mFloats, so the floats must all be in place before the forms are made, and must not
    // grow later.
    Vertices(std::vector<Vertex> const& vertices, unsigned int sets) : mSets(sets)
    {
        for (Vertex const& v : vertices)
        {
            mFloats.insert(mFloats.end(), {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y,
                                           v.normal.z, v.uv0.x, v.uv0.y});
            if (sets > 1)
            {
                mFloats.insert(mFloats.end(), {v.uv1.x, v.uv1.y});
            }
        }
        Format::MeshBufferAttributes attributes;
        attributes.SetSize(Format::VE_Position, 4, 3, 1);
        attributes.SetSize(Format::VE_Normal, 4, 3, 1);
        attributes.SetSize(Format::VE_TexCoord, 4, 2, sets);
        attributes.ComputeLayout(Format::kLayoutInterleaved, static_cast<unsigned int>(vertices.size()));
        mFast = Format(static_cast<unsigned int>(vertices.size()), attributes,
                       reinterpret_cast<unsigned char*>(mFloats.data()));
        mOutput = {mFloats.data(), 6 + 2 * sets, 3, sets, static_cast<unsigned int>(vertices.size())};
    }

    // Both forms must agree; the fast form's answer is returned.
    bool pick(ZKULineSegment const& segment, ZKRCollisionResult* fast, ZKRCollisionResult* output,
              std::vector<unsigned short> const& indices, unsigned short baseVertex = 0) const
    {
        ZKRBufferCollider const collider;
        unsigned int const triangles = static_cast<unsigned int>(indices.size() / 3);
        bool const a = collider.fastRayPick(segment, fast, 0, indices.data(), baseVertex, triangles, mFast);
        bool const b =
            collider.outListRayPick(segment, output, 0, indices.data(), baseVertex, triangles, mOutput);
        // Compares only whether something was hit; the caller has to compare the contents of the
        // two results.
        EXPECT_EQ(a, b);
        return a;
    }

private:
    unsigned int mSets;
    std::vector<float> mFloats;
    Format mFast;
    ZKRFastOutputFormat mOutput;
};

// A triangle across the z axis at depth z, facing along it, with the given normal and coordinates.
std::vector<Vertex> triangleAt(float z, ZKUVector3 const& normal, float uv = 0.0f)
{
    // The corners surround the z axis, so a segment along it hits with weights 1/2, 1/4 and 1/4:
    // for x, -1/2 + 3/4 - 1/4 = 0.
    return {{{-1.0f, -1.0f, z}, normal, {uv, 0.0f}, {0.5f, 0.5f}},
            {{3.0f, -1.0f, z}, normal, {uv, 1.0f}, {0.5f, 0.5f}},
            {{-1.0f, 3.0f, z}, normal, {uv, 2.0f}, {0.5f, 0.5f}}};
}

std::vector<Vertex> join(std::vector<Vertex> a, std::vector<Vertex> const& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Down -z from (0, 0, 1), 10 long.
ZKULineSegment const kDown({0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -10.0f});

// A result asking for every output, for both forms at once.
struct FullResults
{
    ZKUVector3 point[2];
    ZKUVector3 normal[2];
    ZKUVector2 uv0[2];
    // Starts at a value the picks would not produce from the test data, so a test can tell an
    // untouched output from a written one.
    ZKUVector2 uv1[2] = {{9.0f, 9.0f}, {9.0f, 9.0f}};
    ZKRCollisionResult result[2];

    // The results point at this object's own members, so a copy would still write into the
    // original; the tests make a new one in place each time.
    FullResults()
    {
        for (int i = 0; i < 2; ++i)
        {
            result[i].mpPosition = &point[i];
            result[i].mpNormal = &normal[i];
            result[i].mpTexCoord0 = &uv0[i];
            result[i].mpTexCoord1 = &uv1[i];
        }
    }
};
} // namespace

TEST(ZKRBufferColliderTest, TheNearerTriangleWinsAndTheEarlierOnATie)
{
    struct Case
    {
        float firstZ, secondZ;
        float expectedNormalX;
        float expectedDistanceSquared;
    };
    // The normal's x names the triangle, 1 for the first and 2 for the second. The segment starts
    // at z = 1, so a hit at -1 is 2 away, squared 4, and one at -3 is 4 away, squared 16. With
    // both at -3 the first one listed is kept.
    for (Case const c :
         {Case{-2.0f, -1.0f, 2.0f, 4.0f}, Case{-1.0f, -2.0f, 1.0f, 4.0f}, Case{-3.0f, -3.0f, 1.0f, 16.0f}})
    {
        Vertices const vertices(
            join(triangleAt(c.firstZ, {1.0f, 0.0f, 0.0f}), triangleAt(c.secondZ, {2.0f, 0.0f, 0.0f})), 1);
        FullResults r;
        EXPECT_TRUE(vertices.pick(kDown, &r.result[0], &r.result[1], {0, 1, 2, 3, 4, 5}));
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_FLOAT_EQ(r.result[i].mDistance, c.expectedDistanceSquared);
            EXPECT_FLOAT_EQ(r.normal[i].x, c.expectedNormalX);
        }
    }
}

// The normal is the plain weighted sum, not brought to unit length: half of (0, 0, 4) plus a
// quarter each of (4, 0, 0) and (0, 4, 0) gives (1, 1, 2). The second coordinates give half of (4,
// 0) plus a quarter of (0, 4), which is (2, 1).
TEST(ZKRBufferColliderTest, TheWantedAttributesAreInterpolatedAtTheHit)
{
    // The hit at (0, 0) weighs the corners 1/2, 1/4 and 1/4.
    std::vector<Vertex> const corners = {
        {{-1.0f, -1.0f, -1.0f}, {0.0f, 0.0f, 4.0f}, {0.0f, 0.0f}, {4.0f, 0.0f}},
        {{3.0f, -1.0f, -1.0f}, {4.0f, 0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 4.0f}},
        {{-1.0f, 3.0f, -1.0f}, {0.0f, 4.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}}};
    Vertices const vertices(corners, 2);
    FullResults r;
    ASSERT_TRUE(vertices.pick(kDown, &r.result[0], &r.result[1], {0, 1, 2}));
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_NEAR(r.point[i].x, 0.0f, 1e-5f);
        EXPECT_NEAR(r.point[i].z, -1.0f, 1e-5f);
        EXPECT_NEAR(r.normal[i].x, 1.0f, 1e-5f);
        EXPECT_NEAR(r.normal[i].y, 1.0f, 1e-5f);
        EXPECT_NEAR(r.normal[i].z, 2.0f, 1e-5f);
        EXPECT_NEAR(r.uv0[i].x, 0.25f, 1e-5f);
        EXPECT_NEAR(r.uv0[i].y, 0.25f, 1e-5f);
        EXPECT_NEAR(r.uv1[i].x, 2.0f, 1e-5f);
        EXPECT_NEAR(r.uv1[i].y, 1.0f, 1e-5f);
    }
}

TEST(ZKRBufferColliderTest, TheSecondCoordinatesStayUntouchedWithOneSet)
{
    Vertices const vertices(triangleAt(-1.0f, {0.0f, 0.0f, 1.0f}, 0.5f), 1);
    FullResults r;
    ASSERT_TRUE(vertices.pick(kDown, &r.result[0], &r.result[1], {0, 1, 2}));
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_NEAR(r.uv0[i].x, 0.5f, 1e-5f);
        // The result does ask for second coordinates, but with one set there is nothing to read,
        // so the 9 put there at the start remains.
        EXPECT_EQ(r.uv1[i].x, 9.0f);
        EXPECT_EQ(r.uv1[i].y, 9.0f);
    }
}

TEST(ZKRBufferColliderTest, ADistanceOnlyResultGetsTheSquaredDistance)
{
    Vertices const vertices(triangleAt(-2.0f, {0.0f, 0.0f, 1.0f}), 1);
    ZKRCollisionResult fast;
    ZKRCollisionResult output;
    ASSERT_TRUE(vertices.pick(kDown, &fast, &output, {0, 1, 2}));
    // From z = 1 down to z = -2 is 3, squared 9.
    EXPECT_FLOAT_EQ(fast.mDistance, 9.0f);
    EXPECT_FLOAT_EQ(output.mDistance, 9.0f);
    // A null result is allowed and turns the pick into a plain hit test.
    EXPECT_TRUE(vertices.pick(kDown, nullptr, nullptr, {0, 1, 2}));
}

TEST(ZKRBufferColliderTest, MissesLeaveTheResultAlone)
{
    Vertices const vertices(triangleAt(-2.0f, {0.0f, 0.0f, 1.0f}), 1);
    struct Case
    {
        ZKULineSegment segment;
        char const* what;
    };
    // The triangle lies at z = -2. The first segment goes up and away from it, the second stops at
    // z = -1, and the third passes at (5, 5), outside its corners.
    Case const cases[] = {
        {ZKULineSegment({0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 2.0f}), "behind the origin"},
        {ZKULineSegment({0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -2.0f}), "beyond the end"},
        {ZKULineSegment({5.0f, 5.0f, 1.0f}, {0.0f, 0.0f, -10.0f}), "beside the triangle"},
    };
    for (Case const& c : cases)
    {
        FullResults r;
        EXPECT_FALSE(vertices.pick(c.segment, &r.result[0], &r.result[1], {0, 1, 2})) << c.what;
        // A new result starts at the largest float, so finding that value again shows the miss
        // wrote nothing.
        EXPECT_EQ(r.result[0].mDistance, std::numeric_limits<float>::max()) << c.what;
    }
    FullResults r;
    ZKRBufferCollider const collider;
    ZKRFastOutputFormat const none;
    // A default output format describes no vertices, and the indices are null although one
    // triangle is asked for: the pick must say no and leave the result as it was.
    EXPECT_FALSE(collider.outListRayPick(kDown, &r.result[1], 0, nullptr, 0, 1, none));
    EXPECT_EQ(r.result[1].mDistance, std::numeric_limits<float>::max());
    EXPECT_EQ(r.uv1[1].x, 9.0f);
}

TEST(ZKRBufferColliderTest, TheBaseVertexWrapsAtSixteenBitsAndCornersOutsideTheDataAreSkipped)
{
    Vertices const vertices(
        join(triangleAt(-3.0f, {0.0f, 0.0f, 1.0f}), triangleAt(-2.0f, {1.0f, 0.0f, 0.0f})), 1);
    FullResults r;
    // 65,535 + 1 is vertex 0; 65,535 + 2 vertex 1.
    ASSERT_TRUE(vertices.pick(kDown, &r.result[0], &r.result[1], {1, 2, 3}, 65535));
    // Vertices 0 to 2 lie at z = -3, so the distance is 4, squared 16. The triangle at -2 would
    // have given 9.
    EXPECT_FLOAT_EQ(r.result[0].mDistance, 16.0f);
    FullResults skipped;
    // The nearer triangle names vertex 6 of six: it is skipped, the farther one still found.
    ASSERT_TRUE(vertices.pick(kDown, &skipped.result[0], &skipped.result[1], {3, 4, 6, 0, 1, 2}));
    EXPECT_FLOAT_EQ(skipped.result[0].mDistance, 16.0f);
    // The index 60,000 lies far beyond the six vertices, and with its only triangle skipped the
    // pick finds nothing.
    EXPECT_FALSE(vertices.pick(kDown, &skipped.result[0], &skipped.result[1], {60000, 1, 2}));
}

TEST(ZKRBufferColliderTest, QuantisedPositionsAreReadThroughTheirScale)
{
    // Positions as signed 16-bit values with 8 fraction bits.
    std::vector<std::int16_t> data = {-256, -256, -512, 768, -256, -512, -256, 768, -512};
    Format::MeshBufferAttributes attributes;
    // Two bytes for each of three components; no normals or texture coordinates are set up, so the
    // result asks for the position only.
    attributes.SetSize(Format::VE_Position, 2, 3, 1);
    attributes[Format::VE_Position].quantization = ZK_CPU::GQR_State(7, 8, 7, 8);
    attributes.ComputeLayout(Format::kLayoutInterleaved, 3);
    Format const format(3, attributes, reinterpret_cast<unsigned char*>(data.data()));
    unsigned short const indices[] = {0, 1, 2};
    ZKUVector3 point;
    ZKRCollisionResult result;
    result.mpPosition = &point;
    ASSERT_TRUE(ZKRBufferCollider().fastRayPick(kDown, &result, 0, indices, 0, 1, format));
    // Read without the scale, the triangle would lie at z = -512, far past the segment's end, and
    // the pick would miss.
    EXPECT_FLOAT_EQ(result.mDistance, 9.0f);
    EXPECT_NEAR(point.z, -2.0f, 1e-5f);
}
