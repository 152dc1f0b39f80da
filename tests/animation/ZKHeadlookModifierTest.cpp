/*
 * Checks the two head-look modifiers on their own, without a graph: gains, angle limits,
 * discomfort, validation and the turn of the head itself. update() advances time and modify()
 * works the angles into a pose, so the full test calls them in that order each frame. The modifier
 * carries its angles and rates from frame to frame, while the pose is made anew. Positive pan
 * turns the head toward +x, and negative tilt raises it.
 */
#include "animation/nodes/ZKHeadlookModifier.h"
#include "NodesTestCharacter.h"
#include "animation/nodes/ZKCommonUtils.h"
#include "animation/nodes/ZKHeadlookModifierTwo.h"
#include "behaviour/hkbEvent.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The neck chain of the test character (Neck1 .. Head), its bones turned so that their x axes
// run backward along the body (tilt is then no twist about their own axes), the head looking
// along its -x: forward in the reference pose.
template <class Modifier> void ZKHeadlookModifierTestSetUp(NodesTestCharacter& character, Modifier& modifier)
{
    // The turn is given to the first bone of the chain only; the bones after it inherit it through
    // the hierarchy.
    character.m_pose[3].m_rotation.setAxisAngle({0.0f, 1.0f, 0.0f, 0.0f}, 1.5707963f);
    modifier.m_startBoneIndex = 3;
    modifier.m_endBoneIndex = 5;
    modifier.m_lookAtVectorLS = {-1.0f, 0.0f, 0.0f, 0.0f};
}
} // namespace

TEST(ZKHeadlookModifierTest, WeakGainsAreReplacedPerClass)
{
    NodesTestCharacter character;
    hkbGeneratorOutput output = character.makeOutput();
    ZKHeadlookModifier first; // kD 0.15 by default
    // modify() writes the replacement gains into the node's own members, so they can be read back
    // after the call.
    first.modify(character.m_context, output);
    EXPECT_EQ(first.m_maxDegreesPerSecond, 360.0f);
    EXPECT_EQ(first.m_maxDeltaDegreesPerSecond, 720.0f);
    EXPECT_EQ(first.m_kP, 32.0f);
    EXPECT_EQ(first.m_kD, 8.0f);

    ZKHeadlookModifierTwo second;
    EXPECT_EQ(second.m_kD, 16.0f);
    second.modify(character.m_context, output);
    EXPECT_EQ(second.m_kD, 16.0f) << "authored gains with kD >= 1 stay";
    // A kD below 1 counts as weak. This class then falls back to kP 2 and kD 1.6, where the first
    // class takes 32 and 8.
    second.m_kD = 0.5f;
    second.modify(character.m_context, output);
    EXPECT_EQ(second.m_maxDegreesPerSecond, 360.0f);
    EXPECT_EQ(second.m_maxDeltaDegreesPerSecond, 720.0f);
    EXPECT_EQ(second.m_kP, 2.0f);
    EXPECT_FLOAT_EQ(second.m_kD, 1.6f);
}

TEST(ZKHeadlookModifierTest, LimitsZeroTheRateAndIntegral)
{
    ZKHeadlookModifier first;
    first.m_anglePan = 200.0f;
    first.m_degreesPerSecondPan = 50.0f;
    first.m_cumIPan = 3.0f;
    // At the limit the angle goes back to 170, and the rate and the summed error are zeroed as
    // well. Left standing, they would go on pushing the head against the limit.
    first.clampToPanLimit();
    EXPECT_EQ(first.m_anglePan, 170.0f);
    EXPECT_EQ(first.m_degreesPerSecondPan, 0.0f);
    EXPECT_EQ(first.m_cumIPan, 0.0f);

    struct Case
    {
        hkReal angle, expected;
    };
    ZKHeadlookModifierTwo second;
    second.m_minTiltDegrees = 10.0f;
    // With tilts of 10 to 45 degrees upward the range is -45 to -10: -60 stops at -45, -5 is moved
    // to -10, and -20 lies inside and keeps its rate of 7.
    for (Case const c : {Case{-60.0f, -45.0f}, Case{-5.0f, -10.0f}, Case{-20.0f, -20.0f}})
    {
        second.m_angleTilt = c.angle;
        second.m_degreesPerSecondTilt = 7.0f;
        second.clampToTiltLimit();
        EXPECT_EQ(second.m_angleTilt, c.expected) << c.angle;
        EXPECT_EQ(second.m_degreesPerSecondTilt, c.angle == c.expected ? 7.0f : 0.0f) << c.angle;
    }
}

TEST(ZKHeadlookModifierTest, DiscomfortEventThenAHalfSecondHold)
{
    hkbContext context;
    hkbEventQueue queue;
    ZKHeadlookModifier modifier;
    modifier.m_eventWhenUncomfortable = 3;
    modifier.m_anglePan = 175.0f; // beyond maxPanDegrees: 100 per second
    int updates = 0;
    // Each update adds 100 * 0.125 = 12.5. Eight updates make exactly 100, which is not past the
    // limit; the ninth makes 112.5, sends the event and sets discomfort back to zero.
    for (; updates < 20 && queue.isEmpty(); ++updates)
        modifier.updateWithQueue(context, 0.125f, queue);
    EXPECT_EQ(updates, 9) << "discomfort passes 100 after 1.125 s";
    EXPECT_EQ(modifier.m_discomfort, 0.0f);
    queue.clear();
    for (int i = 0; i < 4; ++i)
        modifier.updateWithQueue(context, 0.125f, queue);
    EXPECT_EQ(modifier.m_discomfort, 0.0f) << "held for 0.5 s";
    // The four updates before used up the 0.5 s hold, so this one counts again and adds a full
    // 12.5.
    modifier.updateWithQueue(context, 0.125f, queue);
    EXPECT_FLOAT_EQ(modifier.m_discomfort, 12.5f);

    // Between the comfortable and the full limit the rate runs from 25 to 100 per second.
    ZKHeadlookModifier between;
    // 130 lies halfway between 90 and the full limit of 170, so one second adds 25 + 75 * 0.5 =
    // 62.5.
    between.m_anglePan = 130.0f;
    between.calculateDiscomfort(1.0f);
    EXPECT_FLOAT_EQ(between.m_discomfort, 25.0f + 75.0f * 0.5f);
}

TEST(ZKHeadlookModifierTest, IsValidNamesTheBonesInOrderAndModifyWaitsForThem)
{
    struct Case
    {
        hkInt16 start, end, head;
        char const* reason;
    };
    // One index is wrong in each of the first three rows. Bone 0 is refused just like -1, so the
    // root can't serve as part of the chain.
    Case const cases[] = {
        {0, 5, 5, "You need to set the start bone index, e.g., to Neck 1"},
        {3, -1, 5, "You need to set the end bone index, e.g., to Head"},
        {3, 5, 0, "You need to set the head bone index, e.g., to Head"},
        {3, 5, 5, nullptr},
    };
    NodesTestCharacter character;
    for (Case const& c : cases)
    {
        ZKHeadlookModifierTwo modifier;
        modifier.m_startBoneIndex = c.start;
        modifier.m_endBoneIndex = c.end;
        modifier.m_headBoneIndex = c.head;
        // Starts as a text of its own to show that a valid node sets the reason to null and does
        // not merely leave it alone.
        char const* reason = "unset";
        EXPECT_EQ(modifier.isValid(reason), c.reason == nullptr);
        EXPECT_STREQ(reason, c.reason);
        if (!c.reason)
            continue;
        // The target is far off to the side, so a modifier that did act would visibly turn the
        // bones.
        modifier.m_targetPointWS = {5.0f, 0.6f, 1.0f, 0.0f};
        hkbGeneratorOutput output = character.makeOutput();
        modifier.modify(character.m_context, output);
        modifier.modify(character.m_context, output);
        // A rotation with w = 1 is the identity, so this shows the pose is untouched even after a
        // second call.
        for (int bone = 0; bone < NodesTestCharacter::kBones; ++bone)
            EXPECT_EQ(output.getPoseLocal()[bone].m_rotation.m_vec.w, 1.0f) << c.reason;
    }
}

TEST(ZKHeadlookModifierTest, HeadTurnsTowardATargetRightAndUpWithinItsLimits)
{
    NodesTestCharacter character;
    ZKHeadlookModifierTwo modifier;
    ZKHeadlookModifierTestSetUp(character, modifier);
    modifier.m_maxTiltDegrees = 45.0f;
    // The head stands at (0, 0.6, 1): the target lies 30 degrees toward +x and 20 degrees up.
    hkReal const pan = 30.0f * 0.0174533f;
    hkReal const up = 20.0f * 0.0174533f;
    modifier.m_targetPointWS = {10.0f * std::cos(up) * std::sin(pan), 0.6f + 10.0f * std::sin(up),
                                1.0f + 10.0f * std::cos(up) * std::cos(pan), 0.0f};
    modifier.activate(character.m_context);
    hkbGeneratorOutput output = character.makeOutput();
    for (int frame = 0; frame < 300; ++frame)
    {
        modifier.update(character.m_context, 1.0f / 30.0f);
        // The pose is rebuilt before modify(), otherwise each frame's turn would be added to the
        // one before.
        output = character.makeOutput();
        modifier.modify(character.m_context, output);
        ASSERT_LE(std::fabs(modifier.m_anglePan), modifier.m_maxPanDegrees);
        ASSERT_GE(modifier.m_angleTilt, -modifier.m_maxTiltDegrees);
        ASSERT_LE(modifier.m_angleTilt, -modifier.m_minTiltDegrees);
    }
    EXPECT_NEAR(modifier.m_anglePan, 30.0f, 1.5f);
    EXPECT_NEAR(modifier.m_angleTilt, -20.0f, 1.5f);
    EXPECT_NEAR(modifier.m_outputPanWeight, (modifier.m_anglePan + 170.0f) / 340.0f, 1e-5f);
    // The tilt weight runs from 0 when level to 1 at the 45 degree maximum; 20 degrees up gives
    // about 0.444.
    EXPECT_NEAR(modifier.m_outputTiltWeight, -modifier.m_angleTilt / 45.0f, 1e-5f);
    // Measures the finished pose, not just the modifier's angles: the head's look axis is carried
    // into model space, and its direction must match the pan and the rise toward the target.
    hkVector4 const look = ZKCommonUtils::boneModelSpace(character.m_skeleton, output.getPoseLocal(), 5)
                               .m_rotation.rotate({-1.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(std::atan2(look.x, look.z), pan, 0.03f);
    EXPECT_NEAR(std::asin(look.y), up, 0.03f);
}
