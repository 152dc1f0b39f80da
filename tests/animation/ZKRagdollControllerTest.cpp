/*
 * Checks a controller that drives a three-ball ragdoll from an animated pose and reads the
 * ragdoll's pose back. The rig builds the skeletons, the mappers between them, the world and the
 * ragdoll. A frame runs preGenerate, then the requests for motion types, target poses and control
 * records, then postGenerate, then the world step; requests belong between the first two calls.
 * The tests follow bodies, joints, control records and reference counts through such frames, and
 * the last one pins the class record.
 */
#include "animation/nodes/ZKRagdollController.h"
#include "NodesTestCharacter.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animkit/hkaSkeletonMapper.h"
#include "animphys/hkaRagdollRigidBodyController.h"
#include "behaviour/hkbNodeClasses.h"
#include "physkit/hkClass.h"
#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkpConstraintInstance.h"
#include "physkit/hkpRagdollConstraintData.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkpWorld.h"
#include "physkit/hkpWorldCinfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// The chain character (Pelvis, Spine1, Ribcage, Neck1, Neck2, Head) with a ragdoll of three balls on Pelvis,
// Ribcage and Head, joined by ragdoll joints, in a world without gravity; the character's controller drives
// it.
struct ZKRagdollControllerTestRig : NodesTestCharacter
{
    // The controller gets the character while the rig is still being built: skeletons, mappers and
    // world are filled in below, so the controller's constructor cannot rely on them. The ragdoll
    // is made last because it needs its skeleton. The setup holds plain pointers into this object,
    // so a rig must not be copied or moved.
    ZKRagdollControllerTestRig() : controller(new ZKRagdollController(this, true, true))
    {
        // Ragdoll bone i lies on animation bone kMapped[i]: Pelvis 0, Ribcage 2, Head 5. The two
        // mappings list the same pairs with A and B exchanged, one for each direction. The parents
        // come out as -1, 0, 1, a plain chain with the root first.
        static constexpr hkInt16 kMapped[] = {0, 2, 5};
        for (int i = 0; i < 3; ++i)
        {
            ragdollBonePointers[i] = &ragdollBones[i];
            ragdollParents[i] = static_cast<hkInt16>(i - 1);
            toAnimation[i].m_boneA = static_cast<hkInt16>(i);
            toAnimation[i].m_boneB = kMapped[i];
            toRagdoll[i].m_boneA = kMapped[i];
            toRagdoll[i].m_boneB = static_cast<hkInt16>(i);
        }
        ragdollReference[1].m_translation = {0.0f, 0.0f, 1.0f, 0.0f};
        ragdollReference[2].m_translation = {0.0f, 0.6f, 0.0f, 0.0f};
        ragdollSkeleton.m_bones = ragdollBonePointers;
        ragdollSkeleton.m_parentIndices = ragdollParents;
        ragdollSkeleton.m_referencePose = ragdollReference;
        ragdollSkeleton.m_numBones = ragdollSkeleton.m_numParentIndices = ragdollSkeleton.m_numReferencePose =
            3;
        ragdollToAnimation.m_mapping.m_skeletonA = &ragdollSkeleton;
        ragdollToAnimation.m_mapping.m_skeletonB = &m_skeleton;
        animationToRagdoll.m_mapping.m_skeletonA = &m_skeleton;
        animationToRagdoll.m_mapping.m_skeletonB = &ragdollSkeleton;
        ragdollToAnimation.m_mapping.m_simpleMappings = toAnimation;
        ragdollToAnimation.m_mapping.m_numSimpleMappings = 3;
        // Animation bones 1, 3 and 4 have no ball. Only this direction needs such a list, since
        // each ragdoll bone has an animation bone.
        ragdollToAnimation.m_mapping.m_unmappedBones = unmapped;
        ragdollToAnimation.m_mapping.m_numUnmappedBones = 3;
        animationToRagdoll.m_mapping.m_simpleMappings = toRagdoll;
        animationToRagdoll.m_mapping.m_numSimpleMappings = 3;
        m_setup.m_ragdollSkeleton = &ragdollSkeleton;
        m_setup.m_ragdollToAnimationSkeletonMapper = &ragdollToAnimation;
        m_setup.m_animationToRagdollSkeletonMapper = &animationToRagdoll;
        hkpWorldCinfo info;
        info.m_gravity = {0.0f, 0.0f, 0.0f, 0.0f};
        world = new hkpWorld(info);
        m_context.m_world = world;
        ragdoll = makeRagdoll();
    }
    ~ZKRagdollControllerTestRig() override
    {
        // The controller goes first, because it holds its own reference to the ragdoll and may
        // still have it in the world. The world goes last, so it is there while the others let go.
        controller->removeReference();
        ragdoll->removeReference();
        world->removeReference();
    }

    hkbRagdollController* getRagdollController() override { return controller; }

    // Three keyframed balls, 2 m off the pose, so placing them shows.
    hkaRagdollInstance* makeRagdoll()
    {
        // What is made here is released again once its holder has it: the shape by its body, the
        // bodies and joints by the instance. The caller gets the instance with a count of 1.
        std::vector<hkpRigidBody*> bodies;
        std::vector<hkpConstraintInstance*> joints;
        for (int i = 0; i < 3; ++i)
        {
            hkpRigidBodyCinfo body;
            body.m_shape = new hkpSphereShape(0.1f);
            body.m_position = {2.0f, 0.0f, static_cast<hkReal>(i), 0.0f};
            body.m_motionType = hkpMotion::MOTION_KEYFRAMED;
            bodies.push_back(new hkpRigidBody(body));
            body.m_shape->removeReference();
            // The root has no parent to be joined to. Joint k therefore links bodies k and k + 1,
            // which the tests rely on when they pick a joint by index.
            if (i == 0)
                continue;
            auto* data = new hkpRagdollConstraintData();
            data->setInWorldSpace(bodies[i - 1]->getTransform(), bodies[i]->getTransform(), body.m_position,
                                  {0.0f, 0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f});
            joints.push_back(new hkpConstraintInstance(bodies[i - 1], bodies[i], data));
            data->removeReference();
        }
        auto* made = new hkaRagdollInstance(bodies, joints, &ragdollSkeleton);
        for (hkpConstraintInstance* joint : joints)
            joint->removeReference();
        for (hkpRigidBody* body : bodies)
            body->removeReference();
        return made;
    }

    // This call and the next one open and close the window in which the controller takes requests.
    void pre(hkReal dt, hkbGeneratorOutput const& output) { controller->preGenerate(dt, m_context, output); }
    void post(hkReal dt, hkbGeneratorOutput const& output)
    {
        controller->postGenerate(dt, m_context, output);
    }
    // A frame of the pure animation-driven ragdoll, the world stepped after it.
    void frame(hkReal dt)
    {
        hkbGeneratorOutput const output = makeOutput();
        pre(dt, output);
        post(dt, output);
        // The world steps last, because the keyframe drive set up by postGenerate moves the bodies
        // only as the world steps.
        world->stepDeltaTime(dt);
    }
    // Where an animation bone lies in the world.
    hkVector4 boneInWorld(int bone) const
    {
        hkQsTransform model = m_pose[0];
        // Multiplying straight up from bone 0 works only because each bone's parent is the one
        // before it; a branched skeleton would need the parent indices.
        for (int b = 1; b <= bone; ++b)
        {
            hkQsTransform next;
            next.setMul(model, m_pose[b]);
            model = next;
        }
        hkQsTransform world;
        world.setMul(m_worldFromModel, model);
        return world.m_translation;
    }

    hkaBone ragdollBones[3];
    hkaBone* ragdollBonePointers[3] = {};
    hkInt16 ragdollParents[3] = {};
    hkQsTransform ragdollReference[3];
    hkaSkeleton ragdollSkeleton;
    hkaSkeletonMapperData::SimpleMapping toAnimation[3];
    hkaSkeletonMapperData::SimpleMapping toRagdoll[3];
    hkInt16 unmapped[3] = {1, 3, 4};
    hkaSkeletonMapper ragdollToAnimation;
    hkaSkeletonMapper animationToRagdoll;
    hkpWorld* world;
    ZKRagdollController* controller;
    hkaRagdollInstance* ragdoll;
};

void ZKRagdollControllerTestExpectAt(hkVector4 const& at, hkVector4 const& expected, hkReal tolerance,
                                     char const* what)
{
    // Each axis is checked by itself, so the tolerance bounds one coordinate and not the distance.
    // A tolerance of 0 asks for equality.
    EXPECT_NEAR(at.x, expected.x, tolerance) << what;
    EXPECT_NEAR(at.y, expected.y, tolerance) << what;
    EXPECT_NEAR(at.z, expected.z, tolerance) << what;
}
} // namespace

TEST(ZKRagdollControllerTest, WithoutRequestsEveryBodyIsKeyframedOntoTheGeneratedPose)
{
    ZKRagdollControllerTestRig rig;
    rig.controller->setRagdoll(rig.ragdoll);
    hkReal const dt = 1.0f / 30.0f;
    for (int f = 0; f < 20; ++f)
    {
        // The character walks forward and lifts its head.
        rig.m_worldFromModel.m_translation.z += 0.05f;
        rig.m_pose[5].m_translation.y = 0.2f + 0.01f * static_cast<hkReal>(f);
        rig.frame(dt);
    }
    EXPECT_EQ(rig.ragdoll->getWorld(), rig.world) << "added to the world on its first frame";
    static constexpr int kMapped[] = {0, 2, 5};
    for (int i = 0; i < 3; ++i)
    {
        hkpRigidBody const* body = rig.ragdoll->getRigidBodyOfBone(i);
        EXPECT_EQ(body->getMotionType(), hkpMotion::MOTION_KEYFRAMED);
        ZKRagdollControllerTestExpectAt(body->getPosition(), rig.boneInWorld(kMapped[i]), 1e-3f,
                                        "body on its bone");
    }
    for (hkpConstraintInstance* joint : rig.ragdoll->getConstraintArray())
        EXPECT_FALSE(joint->isEnabled()) << "joints between keyframed bodies are off";
    // The ragdoll's pose read back onto the animation skeleton: the head where the graph put it.
    rig.pre(dt, rig.makeOutput());
    EXPECT_NEAR(rig.controller->getCurrentPose()[5].m_translation.y, rig.m_pose[5].m_translation.y, 1e-3f);
    rig.post(dt, rig.makeOutput());
}

TEST(ZKRagdollControllerTest, AZeroStepDrivesNothingButMotionTypesAndJointsFollowTheRequests)
{
    ZKRagdollControllerTestRig rig;
    rig.controller->setRagdoll(rig.ragdoll);
    rig.frame(1.0f / 30.0f);
    hkVector4 const before = rig.ragdoll->getRigidBodyOfBone(1)->getPosition();
    // The character jumps 1 m aside, so a body that was still being driven would leave its place.
    rig.m_worldFromModel.m_translation.x += 1.0f;
    hkbGeneratorOutput const output = rig.makeOutput();
    rig.pre(0.0f, output);
    // A joint is needed as soon as one of its two bodies is dynamic. Joint 0 links the two
    // keyframed bodies and stays off; joint 1 links body 1 to the dynamic body 2 and comes on,
    // even with a step of 0.
    rig.controller->setRagdollBoneMotionTypes(
        {hkpMotion::MOTION_KEYFRAMED, hkpMotion::MOTION_KEYFRAMED, hkpMotion::MOTION_DYNAMIC});
    rig.post(0.0f, output);
    rig.world->stepDeltaTime(1.0f / 30.0f);
    ZKRagdollControllerTestExpectAt(rig.ragdoll->getRigidBodyOfBone(1)->getPosition(), before, 1e-5f,
                                    "no key frame with a zero step");
    EXPECT_EQ(rig.ragdoll->getRigidBodyOfBone(2)->getMotionType(), hkpMotion::MOTION_DYNAMIC);
    EXPECT_FALSE(rig.ragdoll->getConstraintArray()[0]->isEnabled()) << "keyframed to keyframed stays off";
    EXPECT_TRUE(rig.ragdoll->getConstraintArray()[1]->isEnabled()) << "on once a body turns dynamic";
    // Outside the window the setters do nothing.
    rig.controller->setRagdollMotionType(hkpMotion::MOTION_DYNAMIC);
    // The index array belongs to the open frame: it reads null here, after postGenerate, while the
    // test of the pooled records reads entries from it inside the window.
    EXPECT_EQ(rig.controller->getPoweredControlDataIndex(), nullptr);
}

TEST(ZKRagdollControllerTest, ControlRecordsArePooledAndPoweredControlWinsOverKeyframes)
{
    ZKRagdollControllerTestRig rig;
    rig.controller->setRagdoll(rig.ragdoll);
    rig.frame(1.0f / 30.0f);
    hkbGeneratorOutput const output = rig.makeOutput();
    rig.pre(1.0f / 30.0f, output);
    rig.controller->setPoweredControllerEnabled(true);
    rig.controller->setRigidBodyControllerEnabled(true);
    hkbPoweredRagdollControlData strong, weak;
    weak.m_maxForce = 10.0f;
    // There is one weight per ragdoll bone, although the pose passed along has the bones of the
    // animation skeleton. These two arrays claim the Ribcage and the Head.
    float const spine[] = {0.0f, 1.0f, 0.0f};
    float const head[] = {0.0f, 0.0f, 0.5f};
    rig.controller->setRagdollTargetPose(rig.m_pose, strong, spine);
    rig.controller->setRagdollTargetPose(rig.m_pose, strong, head);
    EXPECT_EQ(rig.controller->getPoweredControlData().size(), 1u) << "equal records share one entry";
    // `weak` differs only in its force, which is enough for a second entry. The head pointed at
    // entry 0 after the call before and now moves to entry 1; a weight of 0.5 claims it as fully
    // as 1 would.
    rig.controller->setRagdollTargetPose(rig.m_pose, weak, head);
    EXPECT_EQ(rig.controller->getPoweredControlData().size(), 2u);
    hkInt32 const* powered = rig.controller->getPoweredControlDataIndex();
    EXPECT_EQ(powered[0], -1) << "weight 0";
    EXPECT_EQ(powered[1], 0);
    EXPECT_EQ(powered[2], 1) << "the last call that weighted it";
    hkaKeyFrameHierarchyUtility::ControlData loose;
    loose.m_hierarchyGain = 0.5f;
    float const upper[] = {0.0f, 1.0f, 1.0f};
    rig.controller->setRagdollTargetPose(rig.m_pose, loose, upper);
    rig.controller->setRagdollTargetPose(rig.m_pose, loose, upper);
    EXPECT_EQ(rig.controller->getRigidBodyControlData().size(), 1u);
    hkInt32 const* keyed = rig.controller->getRigidBodyControlDataIndex();
    // Index 0 is kept for the default record, so the first pooled record has index 1. Powered
    // control differs: there -1 means none and the entries count from 0.
    EXPECT_EQ(keyed[0], 0) << "weight 0: the default record";
    EXPECT_EQ(keyed[1], 1);
    rig.post(1.0f / 30.0f, output);
    // Both bones 1 and 2 are powered: keyframe control gives way and their bodies turn dynamic.
    EXPECT_EQ(rig.controller->getRigidBodyController()->m_bodyIndexToPaletteIndex,
              (std::vector<int>{0, -1, -1}));
    ASSERT_EQ(rig.controller->getRigidBodyController()->m_controlDataPalette.size(), 2u);
    EXPECT_FLOAT_EQ(
        rig.controller->getRigidBodyController()->m_controlDataPalette[0].m_snapMaxAngularDistance, 0.1f);
    EXPECT_FLOAT_EQ(rig.controller->getRigidBodyController()->m_controlDataPalette[1].m_hierarchyGain, 0.5f);
    EXPECT_EQ(rig.ragdoll->getRigidBodyOfBone(0)->getMotionType(), hkpMotion::MOTION_KEYFRAMED);
    EXPECT_EQ(rig.ragdoll->getRigidBodyOfBone(1)->getMotionType(), hkpMotion::MOTION_DYNAMIC);
    EXPECT_EQ(rig.ragdoll->getRigidBodyOfBone(2)->getMotionType(), hkpMotion::MOTION_DYNAMIC);
    EXPECT_TRUE(static_cast<hkpRagdollConstraintData*>(rig.ragdoll->getConstraintArray()[0]->getData())
                    ->areMotorsActive());
}

TEST(ZKRagdollControllerTest, TheRagdollIsHeldOnceOverReplaceDisableAndDestroyAndDisablingStopsTheDrive)
{
    ZKRagdollControllerTestRig rig;
    hkaRagdollInstance* second = rig.makeRagdoll();
    rig.controller->setRagdoll(rig.ragdoll);
    // One reference belongs to the rig and one to the controller.
    EXPECT_EQ(rig.ragdoll->getReferenceCount(), 2);
    rig.frame(1.0f / 30.0f);
    rig.controller->setRagdoll(second);
    EXPECT_EQ(rig.ragdoll->getReferenceCount(), 1) << "the replaced one is released";
    EXPECT_EQ(rig.ragdoll->getWorld(), nullptr) << "and taken out of the world";
    EXPECT_EQ(second->getReferenceCount(), 2);
    rig.frame(1.0f / 30.0f);
    ASSERT_NE(rig.controller->getRigidBodyController(), nullptr);

    rig.controller->setControllerEnabled(false);
    EXPECT_EQ(second->getWorld(), nullptr);
    EXPECT_EQ(rig.controller->getCurrentPose(), nullptr);
    EXPECT_EQ(rig.controller->getRigidBodyController(), nullptr);
    // While the controller is disabled this call only exchanges the references; the ragdoll is not
    // put into the world, and enabling the controller later does not make up for that.
    rig.controller->setRagdoll(rig.ragdoll);
    EXPECT_EQ(second->getReferenceCount(), 1) << "released while disabled too";
    EXPECT_EQ(rig.ragdoll->getReferenceCount(), 2) << "referenced while disabled too";
    // Enabled again, it drives nothing until it is given a ragdoll anew.
    rig.controller->setControllerEnabled(true);
    hkVector4 const before = rig.ragdoll->getRigidBodyOfBone(0)->getPosition();
    rig.frame(1.0f / 30.0f);
    EXPECT_EQ(rig.ragdoll->getWorld(), nullptr);
    ZKRagdollControllerTestExpectAt(rig.ragdoll->getRigidBodyOfBone(0)->getPosition(), before, 0.0f,
                                    "not placed");

    // This gives up the last reference to the controller, whose destructor must let go of the
    // ragdoll. A new controller takes its place because the rig's destructor releases whatever
    // this pointer holds.
    rig.controller->removeReference();
    rig.controller = new ZKRagdollController(&rig, true, true);
    EXPECT_EQ(rig.ragdoll->getReferenceCount(), 1) << "released once by the destructor";
    second->removeReference();
}

TEST(ZKRagdollControllerTest, TheClassRecordNamesItsEighteenMembersInOrderWithTheFrameStateNeverStored)
{
    char const* const names[] = {"character",
                                 "ragdollInstance",
                                 "firstGenerateAfterRagdollIsAddedToWorld",
                                 "firstGenerateAfterRigidBodyControllerActive",
                                 "autoAddRemoveRagdollToWorld",
                                 "enabled",
                                 "currentRagdollHighResPoseLocal",
                                 "isPoweredControllerEnabled",
                                 "isRigidBodyControllerEnabled",
                                 "poweredRagdollControlData",
                                 "rigidBodyRagdollControlData",
                                 "ragdollRigidBodyController",
                                 "poweredRagdollControlDataIndex",
                                 "poweredRagdollControlDataWeight",
                                 "poweredRagdollTargetHighResPoseLocal",
                                 "rigidBodyRagdollControlDataIndex",
                                 "rigidBodyRagdollTargetHighResPoseLocal",
                                 "motionTypes"};
    EXPECT_STREQ(ZKRagdollControllerClass.getName(), "ZKRagdollController");
    EXPECT_EQ(ZKRagdollControllerClass.getParent(), &hkReferencedObjectClass);
    // The assertion ends the test on a wrong count, before the loop could ask for a member beyond
    // the last one.
    ASSERT_EQ(ZKRagdollControllerClass.getNumDeclaredMembers(), 18);
    for (int i = 0; i < 18; ++i)
    {
        hkClassMember const& member = ZKRagdollControllerClass.getDeclaredMember(i);
        EXPECT_STREQ(member.getName(), names[i]);
        // The first nine members are stored. From index 9, the powered control records, to the end
        // they hold state of the frame and carry the ignore flag, so a member moved across that
        // border changes what is saved.
        EXPECT_EQ((member.getFlags() & hkClassMember::SERIALIZE_IGNORED) != 0, i >= 9) << names[i];
    }
}
