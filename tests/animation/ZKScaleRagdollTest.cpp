/*
 * Builds a small ragdoll, doubles its size in one call and checks the result part by part: bodies,
 * reference pose, local frame, shapes and joints. The rig keeps its own reference on each original
 * shape and joint, so a count of one after the scaling shows that the ragdoll no longer holds it.
 * Lengths and masses are expected to double, while axis directions stay and the ball-and-socket
 * joint is left alone.
 */
#include "animation/nodes/ZKScaleModifierUtils.h"
#include "animkit/hkQsTransform.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaSkeleton.h"
#include "physkit/hkSimpleLocalFrame.h"
#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpCapsuleShape.h"
#include "physkit/hkpConstraintInstance.h"
#include "physkit/hkpConvexTranslateShape.h"
#include "physkit/hkpConvexVerticesShape.h"
#include "physkit/hkpLimitedHingeConstraintData.h"
#include "physkit/hkpPointToPointConstraintData.h"
#include "physkit/hkpRagdollConstraintData.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSphereShape.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Leaves w out of the comparison, so the zero in the fourth place of the expected vectors is only
// filler.
void ZKScaleRagdollTestExpect(hkVector4 const& v, hkVector4 const& expected, char const* what)
{
    EXPECT_NEAR(v.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(v.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(v.z, expected.z, 1e-5f) << what;
}

// Four bodies: a sphere at the root with a local frame, a capsule above it on a ragdoll joint, a box (moved
// by a translate wrapper, radius 0.004) above that on a limited hinge, and a hull beside the capsule on a
// ball-and-socket.
struct ZKScaleRagdollTestRig
{
    // Works upwards, since each stage needs the one before: skeleton, shapes, bodies, joints,
    // ragdoll. Each new object starts with one reference owned by the rig, which is dropped once
    // another object holds it, except for the shapes and joints the rig wants to watch.
    ZKScaleRagdollTestRig()
    {
        // The skeleton only points into the rig's own arrays. They must outlive the ragdoll, and a
        // copied rig would have a skeleton pointing into the first one.
        skeleton.m_parentIndices = parents;
        skeleton.m_numParentIndices = 4;
        skeleton.m_bones = bonePointers;
        skeleton.m_numBones = 4;
        skeleton.m_referencePose = reference;
        skeleton.m_numReferencePose = 4;
        // Doubling the radius gives 0.008, still below the 0.01 expected later, so the lower limit
        // comes into play. The hull uses the same radius for the same reason, while the sphere and
        // capsule are large enough to double plainly.
        auto* box = new hkpBoxShape({0.1f, 0.2f, 0.3f, 0.0f}, 0.004f);
        std::vector<hkVector4> const corners = {{0.0f, 0.0f, 0.0f, 0.0f},
                                                {0.2f, 0.0f, 0.0f, 0.0f},
                                                {0.0f, 0.2f, 0.0f, 0.0f},
                                                {0.0f, 0.0f, 0.2f, 0.0f}};
        shapes = {new hkpSphereShape(0.2f),
                  new hkpCapsuleShape({0.0f, -0.3f, 0.0f, 0.0f}, {0.0f, 0.3f, 0.0f, 0.0f}, 0.1f),
                  new hkpConvexTranslateShape(box, {0.0f, 0.5f, 0.0f, 0.0f}),
                  new hkpConvexVerticesShape(corners, planes, 0.004f)};
        // The wrapper holds the box from here on, so the box goes when the wrapper does.
        box->removeReference();
        hkVector4 const positions[] = {{1.0f, 0.0f, 0.0f, 0.0f},
                                       {1.0f, 1.0f, 0.0f, 0.0f},
                                       {1.0f, 2.0f, 0.0f, 0.0f},
                                       {2.0f, 2.0f, 0.0f, 0.0f}};
        std::vector<hkpRigidBody*> bodies;
        for (int i = 0; i < 4; ++i)
        {
            hkpRigidBodyCinfo info;
            info.m_shape = shapes[static_cast<std::size_t>(i)];
            info.m_position = positions[i];
            // Masses 1, 2, 3 and 4, all different, so a value given to the wrong body is noticed.
            info.m_mass = 1.0f + static_cast<hkReal>(i);
            info.m_motionType = hkpMotion::MOTION_KEYFRAMED;
            bodies.push_back(new hkpRigidBody(info));
        }
        auto* frame = new hkSimpleLocalFrame();
        hkTransform at;
        at.m_translation = {0.1f, 0.2f, 0.3f, 0.0f};
        frame->setTransform(at);
        // Only body 0 gets a local frame, so the scaling also has to cope with bodies that have
        // none.
        bodies[0]->setLocalFrame(frame);
        frame->removeReference();
        auto* limb = new hkpRagdollConstraintData();
        // The pivots are in each body's own space and meet in the world: body 0 at (1, 0, 0) plus
        // 0.5 up and body 1 at (1, 1, 0) minus 0.5 both give (1, 0.5, 0). After them come the
        // plane axis and then the twist axis, each for both bodies.
        limb->setInBodySpace({0.0f, 0.5f, 0.0f, 0.0f}, {0.0f, -0.5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f},
                             {1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f});
        auto* hinge = new hkpLimitedHingeConstraintData();
        hinge->setInBodySpace({0.0f, 0.5f, 0.0f, 0.0f}, {0.0f, -0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f},
                              {0.0f, 0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f});
        auto* ball = new hkpPointToPointConstraintData();
        // Both pivots meet at (1.5, 2, 0): body 1 at (1, 1, 0) plus (0.5, 1, 0), and body 3 at (2,
        // 2, 0) minus 0.5 in x.
        ball->setInBodySpace({0.5f, 1.0f, 0.0f, 0.0f}, {-0.5f, 0.0f, 0.0f, 0.0f});
        std::vector<hkpConstraintInstance*> joints = {new hkpConstraintInstance(bodies[0], bodies[1], limb),
                                                      new hkpConstraintInstance(bodies[1], bodies[2], hinge),
                                                      new hkpConstraintInstance(bodies[1], bodies[3], ball)};
        // Each constraint instance holds its data by now, so the data lives as long as its joint.
        limb->removeReference();
        hinge->removeReference();
        ball->removeReference();
        ragdoll = new hkaRagdollInstance(bodies, joints, &skeleton);
        for (hkpConstraintInstance* joint : joints)
            oldJoints.push_back(joint); // the test's reference, to watch the ragdoll let go of it
        // The ragdoll keeps the bodies alive from here. The joints' first references are not
        // dropped, as oldJoints has taken them over.
        for (hkpRigidBody* body : bodies)
            body->removeReference();
    }
    // Also runs when an ASSERT leaves the test early. The ragdoll goes first, while the skeleton
    // and its arrays still exist, since members are destroyed only after this body has finished.
    // Then the rig gives up its own references.
    ~ZKScaleRagdollTestRig()
    {
        ragdoll->removeReference();
        for (hkpConstraintInstance* joint : oldJoints)
            joint->removeReference();
        for (hkpShape const* shape : shapes)
            shape->removeReference();
    }

    hkaBone bones[4];
    hkaBone* bonePointers[4] = {&bones[0], &bones[1], &bones[2], &bones[3]};
    // Bones 2 and 3 share bone 1 as parent, matching the two joints that start at body 1.
    hkInt16 parents[4] = {-1, 0, 1, 1};
    hkQsTransform reference[4];
    hkaSkeleton skeleton;
    // Two planes are enough to see whether they are carried over. Both pass through the origin, so
    // a uniform scaling about it leaves them as they are.
    std::vector<hkVector4> planes = {{-1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f, 0.0f}};
    // The test's own references on the original shapes and joints.
    std::vector<hkpShape const*> shapes;
    std::vector<hkpConstraintInstance*> oldJoints;
    hkaRagdollInstance* ragdoll = nullptr;
};
} // namespace

TEST(ZKScaleRagdollTest, AtTwiceTheSizeDistancesMassesShapesPoseAndJointsDoubleAndTheOldPartsAreLetGo)
{
    ZKScaleRagdollTestRig rig;
    hkQsTransform worldFromModel;
    ZKScaleModifierUtils::scaleRagdollInstance(rig.ragdoll, 2.0f, worldFromModel);
    hkaRagdollInstance const& ragdoll = *rig.ragdoll;

    // Body 0 is the fixed point and distances are measured from it. Body 3 was (1, 2, 0) away and
    // is now (2, 4, 0) away, which puts it at (3, 4, 0); scaling about the world origin would give
    // (4, 4, 0).
    hkVector4 const positions[] = {{1.0f, 0.0f, 0.0f, 0.0f},
                                   {1.0f, 2.0f, 0.0f, 0.0f},
                                   {1.0f, 4.0f, 0.0f, 0.0f},
                                   {3.0f, 4.0f, 0.0f, 0.0f}};
    // Relative to the parent bone, taken from the scaled bodies: body 3 at (3, 4, 0) minus its
    // parent at (1, 2, 0) is (2, 2, 0). The root has no parent and keeps its position. The rig
    // itself puts no translations into the reference pose.
    hkVector4 const referenceTranslations[] = {{1.0f, 0.0f, 0.0f, 0.0f},
                                               {0.0f, 2.0f, 0.0f, 0.0f},
                                               {0.0f, 2.0f, 0.0f, 0.0f},
                                               {2.0f, 2.0f, 0.0f, 0.0f}};
    for (int i = 0; i < 4; ++i)
    {
        hkpRigidBody const* body = ragdoll.getRigidBodyOfBone(i);
        ZKScaleRagdollTestExpect(body->getPosition(), positions[i], "body position from the root");
        // Mass follows the scale itself, not the volume: body 3 goes from 4 to 8, where the cube
        // of the scale would make it 32.
        EXPECT_FLOAT_EQ(body->getMass(), 2.0f * (1.0f + static_cast<hkReal>(i))) << "mass of body " << i;
        ZKScaleRagdollTestExpect(rig.reference[i].m_translation, referenceTranslations[i], "reference pose");
        // The body holds the new shape; the old one has only the test's reference left.
        EXPECT_NE(body->getShape(), rig.shapes[static_cast<std::size_t>(i)]) << "shape of body " << i;
        EXPECT_EQ(rig.shapes[static_cast<std::size_t>(i)]->getReferenceCount(), 1)
            << "old shape of body " << i;
        // The body must be the sole owner, so the scaling has to drop the reference it got when it
        // created the shape.
        EXPECT_EQ(body->getShape()->getReferenceCount(), 1) << "new shape of body " << i;
    }
    hkTransform frame;
    ragdoll.getRigidBodyOfBone(0)->getLocalFrame()->getLocalTransform(frame);
    ZKScaleRagdollTestExpect(frame.m_translation, {0.2f, 0.4f, 0.6f, 0.0f}, "local frame");

    auto const* sphere = static_cast<hkpSphereShape const*>(ragdoll.getRigidBodyOfBone(0)->getShape());
    // An ASSERT, so that a shape of another type ends the test before the sphere's own data is
    // read. The other shapes are guarded in the same way.
    ASSERT_EQ(sphere->getType(), HK_SHAPE_SPHERE);
    EXPECT_FLOAT_EQ(sphere->getRadius(), 0.4f);
    auto const* capsule = static_cast<hkpCapsuleShape const*>(ragdoll.getRigidBodyOfBone(1)->getShape());
    ASSERT_EQ(capsule->getType(), HK_SHAPE_CAPSULE);
    ZKScaleRagdollTestExpect(capsule->getVertex(0), {0.0f, -0.6f, 0.0f, 0.0f}, "capsule end");
    ZKScaleRagdollTestExpect(capsule->getVertex(1), {0.0f, 0.6f, 0.0f, 0.0f}, "capsule end");
    EXPECT_FLOAT_EQ(capsule->getRadius(), 0.2f);
    // Two layers have to scale here: the wrapper's offset from 0.5 to 1, and the box inside it,
    // which is checked through the wrapper's child.
    auto const* moved =
        static_cast<hkpConvexTranslateShape const*>(ragdoll.getRigidBodyOfBone(2)->getShape());
    ASSERT_EQ(moved->getType(), HK_SHAPE_CONVEX_TRANSLATE);
    ZKScaleRagdollTestExpect(moved->getTranslation(), {0.0f, 1.0f, 0.0f, 0.0f}, "wrapper translation");
    auto const* box = static_cast<hkpBoxShape const*>(moved->getChildShape());
    ASSERT_EQ(box->getType(), HK_SHAPE_BOX);
    ZKScaleRagdollTestExpect(box->getHalfExtents(), {0.2f, 0.4f, 0.6f, 0.0f}, "box half extents");
    EXPECT_FLOAT_EQ(box->getRadius(), 0.01f) << "0.008 raised to the least convex radius";
    EXPECT_EQ(box->getReferenceCount(), 1) << "the wrapper's only";
    auto const* hull = static_cast<hkpConvexVerticesShape const*>(ragdoll.getRigidBodyOfBone(3)->getShape());
    ASSERT_EQ(hull->getType(), HK_SHAPE_CONVEX_VERTICES);
    std::vector<hkVector4> corners;
    hull->getOriginalVertices(corners);
    ASSERT_EQ(corners.size(), 4u);
    // Looked up by index, so the scaled hull must also keep the order of its corners.
    ZKScaleRagdollTestExpect(corners[1], {0.4f, 0.0f, 0.0f, 0.0f}, "hull corner");
    ZKScaleRagdollTestExpect(corners[3], {0.0f, 0.0f, 0.4f, 0.0f}, "hull corner");
    ASSERT_EQ(hull->getPlaneEquations().size(), 2u);
    ZKScaleRagdollTestExpect(hull->getPlaneEquations()[1], rig.planes[1], "planes unchanged");
    EXPECT_FLOAT_EQ(hull->getRadius(), 0.01f);

    std::vector<hkpConstraintInstance*> const& joints = ragdoll.getConstraintArray();
    ASSERT_EQ(joints.size(), 3u);
    // Covers only the ragdoll joint and the hinge, which are replaced by new instances. Joint 2 is
    // checked apart from them.
    for (int j = 0; j < 2; ++j)
    {
        EXPECT_NE(joints[static_cast<std::size_t>(j)], rig.oldJoints[static_cast<std::size_t>(j)])
            << "joint " << j;
        EXPECT_EQ(rig.oldJoints[static_cast<std::size_t>(j)]->getReferenceCount(), 1) << "old joint " << j;
        EXPECT_EQ(joints[static_cast<std::size_t>(j)]->getPriority(), hkpConstraintInstance::PRIORITY_PSI);
        // The old joint can still be read because the rig holds a reference. The new one must
        // connect the same two bodies in the same order.
        EXPECT_EQ(joints[static_cast<std::size_t>(j)]->getEntityA(),
                  rig.oldJoints[static_cast<std::size_t>(j)]->getEntityA());
        EXPECT_EQ(joints[static_cast<std::size_t>(j)]->getEntityB(),
                  rig.oldJoints[static_cast<std::size_t>(j)]->getEntityB());
    }
    EXPECT_EQ(joints[2], rig.oldJoints[2]) << "a ball-and-socket stays";
    // The casts below rely on the joints keeping their places in the array, each new one taking
    // the slot of the old.
    auto const* limb = static_cast<hkpRagdollConstraintData const*>(joints[0]->getData());
    ZKScaleRagdollTestExpect(limb->getConstraintFrameA().m_translation, {0.0f, 1.0f, 0.0f, 0.0f},
                             "limb pivot A");
    ZKScaleRagdollTestExpect(limb->getConstraintFrameB().m_translation, {0.0f, -1.0f, 0.0f, 0.0f},
                             "limb pivot B");
    // Column 0 holds the twist axis and column 1 the plane axis. They are directions, so they must
    // come out with the length 1 they went in with; only the pivots double.
    ZKScaleRagdollTestExpect(limb->getConstraintFrameA().m_rotation.getColumn(0), {0.0f, 1.0f, 0.0f, 0.0f},
                             "limb twist axis");
    ZKScaleRagdollTestExpect(limb->getConstraintFrameB().m_rotation.getColumn(1), {1.0f, 0.0f, 0.0f, 0.0f},
                             "limb plane axis");
    auto const* hinge = static_cast<hkpLimitedHingeConstraintData const*>(joints[1]->getData());
    ZKScaleRagdollTestExpect(hinge->getConstraintFrameB().m_translation, {0.0f, -1.0f, 0.0f, 0.0f},
                             "hinge pivot");
    // As with the limb, column 0 is the main axis, here z, and column 1 the perpendicular, here x.
    ZKScaleRagdollTestExpect(hinge->getConstraintFrameA().m_rotation.getColumn(0), {0.0f, 0.0f, 1.0f, 0.0f},
                             "hinge axis");
    ZKScaleRagdollTestExpect(hinge->getConstraintFrameA().m_rotation.getColumn(1), {1.0f, 0.0f, 0.0f, 0.0f},
                             "hinge perpendicular");
    auto const* ball = static_cast<hkpPointToPointConstraintData const*>(joints[2]->getData());
    // Still the value the rig set; a doubled pivot would read (1, 2, 0).
    ZKScaleRagdollTestExpect(ball->getPivotA(), {0.5f, 1.0f, 0.0f, 0.0f}, "ball pivot unchanged");
}
