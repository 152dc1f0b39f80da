/*
 * Checks the helpers shared by the animation nodes against small cases with known numbers: ribcage
 * lookup, spine twist, the turn rate controller, angle smoothing, steering geometry and the
 * sending of node events. The pose helpers read a NodesTestCharacter through its context and, for
 * the twist, write to an output made from it. The controller keeps its state in variables of the
 * caller, passed by reference. Event sending depends on the graph set in the context and reports
 * bad ids through the global hkError handler.
 */
#include "animation/nodes/ZKCommonUtils.h"
#include "NodesTestCharacter.h"
#include "animation/nodes/ZKLocomotionUtils.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "physkit/hkError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// The angle (degrees) of a rotation about the y axis.
hkReal ZKCommonUtilsTestYawDegrees(hkQuaternion const& q)
{
    // A rotation by t about y has y = sin(t/2) and w = cos(t/2), so the half angle is doubled. The
    // x and z parts are ignored, so the result holds for turns about y alone.
    return 2.0f * std::atan2(q.m_vec.y, q.m_vec.w) * 57.29578f;
}
} // namespace

// The character is built with the given bone name. "Torso" matches neither name: the length is
// then 0 and the ribcage transform sits at z = 0, with no failure signalled.
TEST(ZKCommonUtilsTest, RibcageIsFoundByNameWithTheChestAsFallback)
{
    struct Case
    {
        char const* name;
        hkReal length;
    };
    for (Case const c : {Case{"Ribcage", 1.0f}, Case{"Chest", 1.0f}, Case{"Torso", 0.0f}})
    {
        NodesTestCharacter character(c.name);
        EXPECT_NEAR(ZKCommonUtils::lengthFromPelvisToRibcage(character.m_context), c.length, 1e-5f) << c.name;
        hkQsTransform ribcage;
        hkReal scale = 0.0f;
        ZKCommonUtils::modelFromRibcage(character.m_context, nullptr, false, ribcage, scale);
        EXPECT_NEAR(ribcage.m_translation.z, c.length, 1e-5f) << c.name;
        EXPECT_EQ(scale, 1.0f);
    }
    // A root scale that is not positive counts as one.
    NodesTestCharacter flattened;
    // A scale of zero would flatten whatever is multiplied by it and could not be divided by.
    flattened.m_pose[0].m_scale.x = 0.0f;
    EXPECT_EQ(ZKCommonUtils::rootScale(flattened.m_context), 1.0f);
}

// The ribcage stands at z = 1, so a target at (3, 5, 1) is 3 away along x: its height of 5 counts
// neither in the distance nor in the direction.
TEST(ZKCommonUtilsTest, DirectionToATargetIsSeenFromTheRibcage)
{
    NodesTestCharacter character;
    hkVector4 dir;
    hkReal dist = 0.0f;
    EXPECT_TRUE(ZKCommonUtils::dirAndDistToTargetFromRibcage(character.m_context, {3.0f, 5.0f, 1.0f, 0.0f},
                                                             dir, dist));
    EXPECT_NEAR(dist, 3.0f, 1e-5f);
    EXPECT_NEAR(dir.x, 1.0f, 1e-5f);
    // Straight above the ribcage: no direction, forward is given.
    EXPECT_FALSE(ZKCommonUtils::dirAndDistToTargetFromRibcage(character.m_context, {0.0f, 9.0f, 1.0f, 0.0f},
                                                              dir, dist));
    EXPECT_EQ(dist, 0.0f);
    EXPECT_EQ(dir.z, 1.0f);
}

TEST(ZKCommonUtilsTest, TwistSpreadsOverTheChainAndCarriesPastABoneAtItsLimit)
{
    NodesTestCharacter character;
    hkbGeneratorOutput output = character.makeOutput();
    // 40 degrees over the four bones 1 to 4 is 10 each; the final -1 turns the limit check off.
    // Bone 5 lies past the end and keeps its local rotation.
    ZKCommonUtils::applyTwist(character.m_context, output, 1, 4, 40.0f, {0.0f, 1.0f, 0.0f, 0.0f}, -1);
    for (int bone = 1; bone <= 4; ++bone)
        EXPECT_NEAR(ZKCommonUtilsTestYawDegrees(output.getPoseLocal()[bone].m_rotation), 10.0f, 0.01f)
            << bone;
    EXPECT_NEAR(ZKCommonUtilsTestYawDegrees(output.getPoseLocal()[5].m_rotation), 0.0f, 1e-4f);

    // With the check about y, the second bone (already turned 4.5 degrees) would pass 0.1 rad: it
    // keeps its rotation and the third takes its 2 degrees too.
    hkbGeneratorOutput checked = character.makeOutput();
    checked.accessPoseLocal()[2].m_rotation.setAxisAngle({0.0f, 1.0f, 0.0f, 0.0f}, 4.5f * 0.0174533f);
    // Each share is 8 / 4 = 2 degrees. Bone 2 would reach 6.5 degrees, or 0.113 rad, so bone 3
    // turns by 4 and the chain still turns by 8 in total.
    ZKCommonUtils::applyTwist(character.m_context, checked, 1, 4, 8.0f, {0.0f, 1.0f, 0.0f, 0.0f}, 1);
    // Indexed by bone number; entry 0 fills the place of the root and is not compared.
    hkReal const expected[] = {0.0f, 2.0f, 4.5f, 4.0f, 2.0f};
    for (int bone = 1; bone <= 4; ++bone)
        EXPECT_NEAR(ZKCommonUtilsTestYawDegrees(checked.getPoseLocal()[bone].m_rotation), expected[bone],
                    0.01f)
            << bone;

    // No chain between the bones (end above start), or an unset bone: nothing turns.
    hkbGeneratorOutput untouched = character.makeOutput();
    ZKCommonUtils::applyTwist(character.m_context, untouched, 4, 1, 40.0f, {0.0f, 1.0f, 0.0f, 0.0f}, -1);
    ZKCommonUtils::applyTwist(character.m_context, untouched, -1, 4, 40.0f, {0.0f, 1.0f, 0.0f, 0.0f}, -1);
    // The identity has w = 1 exactly, and even a turn of a few degrees would lower it measurably.
    for (int bone = 0; bone < NodesTestCharacter::kBones; ++bone)
        EXPECT_EQ(untouched.getPoseLocal()[bone].m_rotation.m_vec.w, 1.0f) << bone;
}

// The controller's output is a change of rate: it is limited by maxDelta, multiplied by the step,
// added to the current rate, and the sum is limited by maxRate.
TEST(ZKCommonUtilsTest, TurnRateControllerHasNoKickAtItsFirstCallAndKeepsItsLimits)
{
    struct Case
    {
        char const* what;
        hkReal error, dt, rate, prevErr, kP, kD, kI, maxDelta, maxRate;
        hkReal expectedRate, expectedPrevErr, expectedCumI;
    };
    // Traced in order: a previous error of 1000 marks a first call, so 10 x 0.1 = 1. Next, 10 + 10
    // / 0.1 = 110 is cut to 100 and gives 10. A zero step becomes 0.005: the integral is 2 x 0.005
    // = 0.01 and the rate 2.01 x 0.005 = 0.01005. Last, 9.5 + 1000 x 0.1 is cut to 10.
    Case const cases[] = {
        {"first call: no derivative", 10.0f, 0.1f, 0.0f, 1000.0f, 1.0f, 1.0f, 0.0f, 100.0f, 360.0f, 1.0f,
         10.0f, 0.0f},
        {"derivative kick limited by maxDelta", 10.0f, 0.1f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 100.0f, 360.0f,
         10.0f, 10.0f, 0.0f},
        {"zero step taken as kMinDt, integral inside the window", 2.0f, 0.0f, 0.0f, 1000.0f, 1.0f, 0.0f, 1.0f,
         100.0f, 360.0f, 0.01005f, 2.0f, 0.01f},
        {"rate limited", 100.0f, 0.1f, 9.5f, 100.0f, 10.0f, 0.0f, 0.0f, 1000.0f, 10.0f, 10.0f, 100.0f, 0.0f},
    };
    for (Case const& c : cases)
    {
        // The call updates both the previous error and the integral, so each case starts from
        // fresh copies. The integral stays 0 where the error lies outside the window of 4.
        hkReal prevErr = c.prevErr;
        hkReal cumI = 0.0f;
        hkReal const rate = ZKCommonUtils::calculateRateOfTurnUsingPIDController(
            c.error, c.dt, c.rate, prevErr, cumI, c.kP, c.kD, c.kI, 4.0f, c.maxDelta, c.maxRate);
        EXPECT_NEAR(rate, c.expectedRate, 1e-4f) << c.what;
        EXPECT_EQ(prevErr, c.expectedPrevErr) << c.what;
        EXPECT_NEAR(cumI, c.expectedCumI, 1e-6f) << c.what;
    }
}

TEST(ZKCommonUtilsTest, SmoothAngleBlendsOnlyWhenTheRateChangesSign)
{
    hkReal angle = 10.0f;
    // Both rates are positive: the new rate of 4 over a step of 0.5 adds 2.
    ZKCommonUtils::smoothAngle(angle, 2.0f, 4.0f, 0.5f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(angle, 12.0f);
    // The rate flips from 4 to -4, so a quarter of the new and three quarters of the old make 2;
    // over the step of 0.5 the angle moves from 12 to 13.
    ZKCommonUtils::smoothAngle(angle, 4.0f, -4.0f, 0.5f, 0.25f, 1.0f);
    EXPECT_FLOAT_EQ(angle, 12.0f + (0.25f * -4.0f + 0.75f * 4.0f) * 0.5f);
}

TEST(ZKLocomotionUtilsTest, DistancesSidesAndReachability)
{
    hkVector4 const a{1.0f, 0.0f, 0.0f, 0.0f};
    // A segment of zero length has no direction to project on, so the distance is that to its one
    // point: 3 and 4 give 5.
    EXPECT_FLOAT_EQ(ZKLocomotionUtils::distanceToLineSegment(a, a, {4.0f, 4.0f, 0.0f, 0.0f}), 5.0f);
    EXPECT_FLOAT_EQ(
        ZKLocomotionUtils::distanceToLineSegment(a, {5.0f, 0.0f, 0.0f, 0.0f}, {3.0f, 2.0f, 0.0f, 0.0f}),
        2.0f);
    // Past the end the nearest point is the end itself: 5 from (5, 0), not the 4 to the extended
    // line.
    EXPECT_FLOAT_EQ(
        ZKLocomotionUtils::distanceToLineSegment(a, {5.0f, 0.0f, 0.0f, 0.0f}, {8.0f, 4.0f, 0.0f, 0.0f}),
        5.0f);
    // The sign of a zero cross product counts as +1.
    EXPECT_EQ(ZKLocomotionUtils::doSign({0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f},
                                        {0.0f, 1.0f, 0.0f, 0.0f}),
              1.0f);

    hkQsTransform placement;
    placement.setIdentity();
    placement.m_translation = {10.0f, 0.0f, 0.0f, 0.0f};
    hkVector4 centre;
    // The turning circle's centre lies one radius to the side on which the target is, here at x =
    // 11. The target is exactly 1 from it, and a point on the circle counts as out of reach.
    EXPECT_FALSE(ZKLocomotionUtils::targetIsReachable(placement, {12.0f, 0.0f, 0.0f, 0.0f}, 1.0f, centre));
    EXPECT_FLOAT_EQ(centre.x, 11.0f);
    EXPECT_TRUE(ZKLocomotionUtils::targetIsReachable(placement, {13.0f, 0.0f, 0.0f, 0.0f}, 1.0f, centre));
    EXPECT_FALSE(ZKLocomotionUtils::targetIsReachable(placement, {7.0f, 0.0f, 0.0f, 0.0f}, 1.5f, centre));
    EXPECT_FLOAT_EQ(centre.x, 8.5f);
    // Just off the circle: the centre is 1.00005 away, barely over the radius of 1.
    EXPECT_TRUE(ZKLocomotionUtils::targetIsReachable(placement, {10.0f, 0.0f, 0.01f, 0.0f}, 1.0f, centre));
}

// The table holds ids 0 and 1. An id of -1 means no event and is skipped silently, while 2, one
// past the end, and -7 are each reported once.
TEST(ZKCommonUtilsTest, NodeEventsOutsideTheGraphsTableAreReportedNotSent)
{
    NodesTestCharacter character;
    hkbBehaviorGraph graph;
    graph.getData().addEvent("Arrived");
    graph.getData().addEvent("Left");
    character.m_context.m_behavior = &graph;
    std::vector<int> reports;
    // The handler is global and points at the local vector, so it has to be removed before the
    // test returns. The checks below are EXPECTs, which carry on after a failure; an ASSERT could
    // leave before the removal.
    hkError::setHandler([](void* context, int id, char const*) { static_cast<std::vector<int>*>(context)->push_back(id); },
                        &reports);
    struct Case
    {
        hkInt32 id;
        bool sent, reported;
    } const cases[] = {{-1, false, false}, {1, true, false}, {2, false, true}, {-7, false, true}};
    for (Case const& c : cases)
    {
        hkbEventQueue queue;
        reports.clear();
        EXPECT_EQ(ZKCommonUtils::sendEvent(character.m_context, queue, c.id), c.sent) << c.id;
        EXPECT_EQ(queue.contains(c.id), c.sent) << c.id;
        EXPECT_EQ(reports == std::vector<int>{ZKCommonUtils::kBadEventReportId}, c.reported) << c.id;
    }
    hkError::setHandler(nullptr, nullptr);
}
