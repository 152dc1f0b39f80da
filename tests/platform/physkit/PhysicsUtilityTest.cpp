/*
 * Covers the helpers around rigid bodies: mass properties, shape sharing, local frames and the
 * debug display. Most tests build bodies from bare shapes, call one helper and compare the result
 * with a closed formula or with pointers and reference counts. The mass test's capsule returns in
 * the next test, where its computed mass, inertia and centre of mass go into a body that is then
 * pushed. Objects are released once the holder that needs them has taken its own reference.
 */
#include "SceneFileTestSupport.h"
#include "physkit/hkpAabbPhantom.h"
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpCapsuleShape.h"
#include "physkit/hkpDebugDisplay.h"
#include "physkit/hkpInertiaTensorComputer.h"
#include "physkit/hkpMassProperties.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpRigidBodyCinfo.h"
#include "physkit/hkpShapeSharingUtil.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkpWorld.h"
#include "physkit/hkSimpleLocalFrame.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Takes over the caller's reference to the shape: the body takes its own, then the caller's is
// dropped, so the body alone keeps the shape alive. The caller owns the returned body and must
// release it.
hkpRigidBody* makeBody(hkpShape* shape)
{
    hkpRigidBodyCinfo info;
    info.m_shape = shape;
    auto* body = new hkpRigidBody(info);
    shape->removeReference();
    return body;
}
} // namespace

TEST(PhysicsUtilityTest, MassPropertiesOfSolidShapes)
{
    hkpMassProperties sphere;
    auto* ball = new hkpSphereShape(0.5f);
    ASSERT_EQ(hkpInertiaTensorComputer::computeShapeVolumeMassProperties(ball, 2.0f, sphere), HK_SUCCESS);
    // A solid ball holds 4/3 pi r^3 = 0.5236 for r = 0.5, and its inertia about any axis through
    // its middle is 2/5 m r^2 = 0.2.
    EXPECT_NEAR(sphere.m_volume, 0.5236f, 1e-3f);
    EXPECT_NEAR(sphere.m_inertiaTensor.m_col1.y, 0.4f * 2.0f * 0.25f, 1e-4f);
    hkpMassProperties box;
    // The shell of 0.05 counts as part of the solid: the half extents become 1, 0.5 and 0.5, so
    // the volume is 2 * 1 * 1 = 2. The inertia about x is m / 3 times the sum of the squared half
    // extents in y and z, here 0.5.
    auto* crate = new hkpBoxShape({0.95f, 0.45f, 0.45f, 0.0f});
    ASSERT_EQ(hkpInertiaTensorComputer::computeShapeVolumeMassProperties(crate, 3.0f, box), HK_SUCCESS);
    EXPECT_NEAR(box.m_volume, 2.0f, 1e-4f);
    EXPECT_NEAR(box.m_inertiaTensor.m_col0.x, 3.0f / 3.0f * (0.25f + 0.25f), 1e-3f);
    // A capsule's mass lies about the middle of its segment, wherever its ends are.
    hkpMassProperties leg;
    auto* capsule = new hkpCapsuleShape({0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, -0.7f, 0.0f, 0.0f}, 0.07f);
    ASSERT_EQ(hkpInertiaTensorComputer::computeShapeVolumeMassProperties(capsule, 6.0f, leg), HK_SUCCESS);
    EXPECT_NEAR(leg.m_centerOfMass.x, 0.0f, 1e-6f);
    // The segment runs from y = 0 to y = -0.7, so its middle is at -0.35 although one end sits at
    // the origin.
    EXPECT_NEAR(leg.m_centerOfMass.y, -0.35f, 1e-6f);
    EXPECT_NEAR(leg.m_centerOfMass.z, 0.0f, 1e-6f);
    capsule->removeReference();
    {
        KitReports reports;
        // A mass of 0 is refused with one report. ball is used again here, which is why it is
        // released only after this block.
        EXPECT_EQ(hkpInertiaTensorComputer::computeShapeVolumeMassProperties(ball, 0.0f, box), HK_FAILURE);
        EXPECT_EQ(reports.messages.size(), 1u);
    }
    ball->removeReference();
    crate->removeReference();
}

// A body turns about its origin; one whose mass lies off it (a leg hung from its hip) resists a push
// at its far end as its whole mass about that origin does, not only as hard as about its middle: a
// ragdoll's leg struck at its foot as the body lands would otherwise spin through the ground.
TEST(PhysicsUtilityTest, ABodyWhoseMassLiesOffItsOriginTurnsAboutItAsItsMassThereMakesIt)
{
    // The computer gives the inertia about the centre of mass, so the body needs the centre as
    // well as the tensor to work out how it turns about its origin.
    auto* capsule = new hkpCapsuleShape({0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, -0.7f, 0.0f, 0.0f}, 0.07f);
    hkpMassProperties mass;
    ASSERT_EQ(hkpInertiaTensorComputer::computeShapeVolumeMassProperties(capsule, 6.0f, mass), HK_SUCCESS);
    hkpRigidBodyCinfo info;
    info.m_shape = capsule;
    info.m_mass = mass.m_mass;
    info.m_inertiaTensor = mass.m_inertiaTensor;
    info.m_centerOfMass = mass.m_centerOfMass;
    info.m_motionType = hkpMotion::MOTION_DYNAMIC;
    auto* leg = new hkpRigidBody(info);
    capsule->removeReference();
    // Pushed sideways at its foot, 0.7 below the origin and 0.35 below its middle.
    leg->applyPointImpulse({1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, -0.7f, 0.0f, 0.0f});
    // Parallel axis rule: moving the axis from the middle to the origin adds m d^2 = 6 * 0.35^2 =
    // 0.735. An impulse of 1 at an arm of 0.7 gives 0.7 of angular momentum about z, and dividing
    // by the inertia about the origin gives the spin.
    hkReal const aboutOrigin = mass.m_inertiaTensor.m_col2.z + 6.0f * 0.35f * 0.35f;
    EXPECT_NEAR(leg->getAngularVelocity().z, 0.7f / aboutOrigin, 0.01f * 0.7f / aboutOrigin);
    leg->removeReference();
}

TEST(PhysicsUtilityTest, BodiesWithEqualShapesComeToShareOne)
{
    hkpRigidBody* bodies[] = {makeBody(new hkpSphereShape(0.5f)), makeBody(new hkpBoxShape({1.0f, 1.0f, 1.0f, 0.0f})),
                              makeBody(new hkpSphereShape(0.5f)), makeBody(new hkpSphereShape(0.25f))};
    // Only bodies[2] changes its shape, hence 1: its ball equals that of bodies[0], while the ball
    // of radius 0.25 has the same type but another size.
    EXPECT_EQ(hkpShapeSharingUtil::shareShapes({bodies[0], bodies[1], bodies[2], bodies[3]}), 1);
    EXPECT_EQ(bodies[2]->getShape(), bodies[0]->getShape());
    // makeBody left each shape with its body as sole holder, so a count of 2 means exactly the two
    // sharing bodies.
    EXPECT_EQ(bodies[0]->getShape()->getReferenceCount(), 2);
    EXPECT_NE(bodies[3]->getShape(), bodies[0]->getShape());
    for (hkpRigidBody* body : bodies)
        body->removeReference();
}

TEST(PhysicsUtilityTest, LocalFramesFormANamedTreeThatClonesShare)
{
    auto* root = new hkSimpleLocalFrame;
    root->setName("root");
    hkTransform up;
    up.m_translation = {0.0f, 1.0f, 0.0f, 0.0f};
    root->setTransform(up);
    auto* hold = new hkSimpleLocalFrame;
    hold->setName("hold");
    hkTransform side;
    side.m_translation = {2.0f, 0.0f, 0.0f, 0.0f};
    hold->setTransform(side);
    // The parent takes a reference to the child, so hold stays valid as a pointer after its own
    // release below, for as long as root lives.
    root->addChildFrame(hold);
    hold->removeReference();

    hkLocalFrame const* found = root->getDescendantByName("hold");
    ASSERT_EQ(found, hold);
    EXPECT_EQ(root->getDescendantByName("missing"), nullptr);
    hkTransform toRoot;
    // The result includes the root's own transform: 2 along x comes from hold and 1 along y from
    // root.
    found->getTransformToRoot(toRoot);
    EXPECT_EQ(toRoot.m_translation.x, 2.0f);
    EXPECT_EQ(toRoot.m_translation.y, 1.0f);

    hkpRigidBody* body = makeBody(new hkpSphereShape(0.5f));
    body->setLocalFrame(root);
    // From here the body keeps the frames alive. Its clone points to the same root instead of a
    // copy, and still holds it when the body goes first.
    root->removeReference();
    hkpRigidBody* copy = body->clone();
    EXPECT_EQ(copy->getLocalFrame(), root);
    body->removeReference();
    copy->removeReference();
}

namespace
{
// Receives what the display callbacks report; they reach it through the handler's user pointer, as
// the lambdas capture nothing.
struct Drawn
{
    std::vector<hkUint32> geometry;
    int boxes = 0;
};
} // namespace

TEST(PhysicsUtilityTest, TheDebugDisplayHandsBodiesAndPhantomsToTheEnginesTable)
{
    auto* world = new hkpWorld(hkpWorldCinfo());
    hkpRigidBody* ground = makeBody(new hkpBoxShape({1.0f, 1.0f, 1.0f, 0.0f}));
    ground->setMotionType(hkpMotion::MOTION_FIXED);
    hkpRigidBody* ball = makeBody(new hkpSphereShape(0.5f));
    world->addEntity(ground);
    world->addEntity(ball);
    auto* phantom = new hkpAabbPhantom({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.0f}});
    world->addPhantom(phantom);

    Drawn drawn;
    // The display is given the address of this local, so the handler is unset before the test
    // ends.
    hkDebugDisplayHandler handler;
    handler.m_displayGeometry = [](void* user, hkpShape const&, hkTransform const&, hkUint32 colour) {
        static_cast<Drawn*>(user)->geometry.push_back(colour);
    };
    handler.m_displayAabb = [](void* user, hkAabb const&, hkUint32) { ++static_cast<Drawn*>(user)->boxes; };
    handler.m_user = &drawn;
    hkpDebugDisplay::setHandler(&handler);
    hkpDebugDisplay::displayWorld(*world);
    // With no handler set, the second display call must draw nothing; the counts below would
    // double if it still reached drawn.
    hkpDebugDisplay::setHandler(nullptr);
    hkpDebugDisplay::displayWorld(*world);

    // The order matters in this comparison: ground was added first and is fixed, ball second and
    // is active. The phantom shows up only as a box.
    EXPECT_EQ(drawn.geometry, (std::vector<hkUint32>{hkpDebugDisplay::kFixedColour, hkpDebugDisplay::kActiveColour}));
    EXPECT_EQ(drawn.boxes, 1);
    world->removeReference();
    phantom->removeReference();
    ground->removeReference();
    ball->removeReference();
}
