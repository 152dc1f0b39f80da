/*
 * Checks collision shapes by casting one fixed ray at them and comparing the fraction where it
 * hits with a value worked out by hand. The same helper serves newly built shapes, shapes altered
 * through their setters and a mesh left without triangles. Shapes are reference counted: new gives
 * the test one reference, which it hands back with removeReference, while compound shapes hold
 * references of their own on their children.
 */
#include "SceneFileTestSupport.h"
#include "physkit/hkAabb.h"
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpCapsuleShape.h"
#include "physkit/hkpConvexTranslateShape.h"
#include "physkit/hkpConvexVerticesShape.h"
#include "physkit/hkpListShape.h"
#include "physkit/hkpShapeRayCastInput.h"
#include "physkit/hkpShapeRayCastOutput.h"
#include "physkit/hkpSimpleMeshShape.h"
#include "physkit/hkpSphereShape.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// The fraction at which a ray along x from -10 to 10 meets the shape, or 1.
hkReal hitAlongX(hkpShape const& shape)
{
    hkpShapeRayCastInput input;
    input.m_from = {-10.0f, 0.0f, 0.0f, 0.0f};
    input.m_to = {10.0f, 0.0f, 0.0f, 0.0f};
    // A miss has to leave the fraction at 1; the mesh without triangles below depends on that.
    hkpShapeRayCastOutput output;
    shape.castRay(input, output);
    return output.m_hitFraction;
}

std::vector<hkVector4> cubeCorners()
{
    std::vector<hkVector4> corners;
    // Bits 0, 1 and 2 of i pick the signs of x, y and z, so 0 to 7 give each corner once: i = 5
    // gives (1, -1, 1).
    for (int i = 0; i < 8; ++i)
        corners.push_back({i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f, 0.0f});
    return corners;
}
} // namespace

TEST(PhysicsShapeTest, ShapesHaveTheirTypeCodesAndMeetRaysWhereTheirSurfaceIs)
{
    // moved, far and the list share unit, and the list holds far as well. The loop releases moved
    // and the list, so far and then unit are released after it.
    auto* unit = new hkpSphereShape(1.0f);
    auto* moved = new hkpConvexTranslateShape(unit, {3.0f, 0.0f, 0.0f, 0.0f});
    auto* far = new hkpConvexTranslateShape(unit, {-5.0f, 0.0f, 0.0f, 0.0f});
    // The box's shell puts its face at x = -1.05, so 8.95 / 20 = 0.4475. The list answers with its
    // nearest child: far's surface starts at x = -6, so 4 / 20 = 0.2.
    struct Case
    {
        char const* name;
        hkpShape* shape;
        hkpShapeType type;
        hkReal fraction; // the surface at x = 20 * fraction - 10
    } const cases[] = {
        {"sphere", new hkpSphereShape(1.0f), HK_SHAPE_SPHERE, 0.45f},
        {"box with its shell", new hkpBoxShape({1.0f, 1.0f, 1.0f, 0.0f}), HK_SHAPE_BOX, 0.4475f},
        {"capsule along x", new hkpCapsuleShape({-2.0f, 0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f, 0.0f}, 0.5f),
         HK_SHAPE_CAPSULE, 0.375f},
        {"capsule along y", new hkpCapsuleShape({0.0f, -1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, 0.5f),
         HK_SHAPE_CAPSULE, 0.475f},
        {"convex vertices", new hkpConvexVerticesShape(cubeCorners(), {}, 0.0f), HK_SHAPE_CONVEX_VERTICES, 0.45f},
        {"convex translate", moved, HK_SHAPE_CONVEX_TRANSLATE, 0.6f},
        {"list", new hkpListShape({unit, far}), HK_SHAPE_LIST, 0.2f},
        {"triangle mesh",
         new hkpSimpleMeshShape({{0.0f, -1.0f, -1.0f, 0.0f}, {0.0f, 1.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 2.0f, 0.0f}},
                                {{0, 1, 2}}),
         HK_SHAPE_TRIANGLE_MESH, 0.5f},
    };
    for (Case const& c : cases)
    {
        EXPECT_EQ(c.shape->getType(), c.type) << c.name;
        // The tolerance is 0.02 in x, less than the box's shell of 0.05, so a box that lost its
        // shell would fail.
        EXPECT_NEAR(hitAlongX(*c.shape), c.fraction, 1e-3f) << c.name;
        c.shape->removeReference();
    }
    far->removeReference();
    // Only the test's own reference may remain; a higher count would mean that a holder kept one
    // after it was freed.
    EXPECT_EQ(unit->getReferenceCount(), 1);
    unit->removeReference();
}

TEST(PhysicsShapeTest, ChangedParametersReshapeTheShapeInPlace)
{
    auto* sphere = new hkpSphereShape(1.0f);
    sphere->setRadius(2.0f);
    EXPECT_NEAR(hitAlongX(*sphere), 0.4f, 1e-3f);
    sphere->removeReference();

    auto* box = new hkpBoxShape({1.0f, 1.0f, 1.0f, 0.0f});
    box->setHalfExtents({2.0f, 2.0f, 2.0f, 0.0f});
    // The shell stays when the extents change: x = -2.05 gives 7.95 / 20. With the radius at 0 the
    // face is at -2, giving 8 / 20.
    EXPECT_NEAR(hitAlongX(*box), 0.3975f, 1e-3f);
    box->setRadius(0.0f);
    EXPECT_NEAR(hitAlongX(*box), 0.4f, 1e-3f);
    hkAabb aabb;
    // The shell is 0 by now, so the bounds are the half extent 2 plus the tolerance 0.1.
    box->getAabb(hkTransform::getIdentity(), 0.1f, aabb);
    EXPECT_NEAR(aabb.m_max.x, 2.1f, 1e-4f);
    EXPECT_NEAR(aabb.m_min.z, -2.1f, 1e-4f);
    box->removeReference();

    auto* capsule = new hkpCapsuleShape({-2.0f, 0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f, 0.0f}, 0.5f);
    // The left cap now ends at -4 - 0.5 = -4.5, so 5.5 / 20 = 0.275; a radius of 1 moves it to -5
    // and 0.25.
    capsule->setVertex(0, {-4.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(hitAlongX(*capsule), 0.275f, 1e-3f);
    capsule->setRadius(1.0f);
    EXPECT_NEAR(hitAlongX(*capsule), 0.25f, 1e-3f);
    capsule->removeReference();
}

TEST(PhysicsShapeTest, BadSizesAreRefusedWithAReport)
{
    hkReal const nan = std::numeric_limits<hkReal>::quiet_NaN();
    KitReports reports;
    auto* box = new hkpBoxShape({1.0f, nan, 1.0f, 0.0f});
    EXPECT_EQ(box->getHalfExtents().x, 0.0f);
    box->setHalfExtents({-1.0f, 1.0f, 1.0f, 0.0f});
    EXPECT_EQ(box->getHalfExtents().x, 0.0f);
    box->removeReference();
    // With one vertex, 0 is the only valid index, so the triangle that names 3 is dropped and the
    // ray finds nothing.
    auto* mesh = new hkpSimpleMeshShape({{0.0f, 0.0f, 0.0f, 0.0f}}, {{0, 0, 3}});
    EXPECT_TRUE(mesh->getTriangles().empty());
    EXPECT_EQ(hitAlongX(*mesh), 1.0f);
    mesh->removeReference();
    EXPECT_EQ(reports.messages.size(), 2u);
}
