/*
 * Checks how the two locomotion modifiers turn a character toward a target point, with the angle
 * measured from the ribcage 1 m ahead of the origin and turns toward +x counted as positive. A
 * frame is an update, which takes the step, then a modify, which turns the output's placement; the
 * character must take that placement for the turn to carry on. The tests pin down the turn error,
 * the limits on rate and acceleration, the turn radii, the stop on a docking event and the
 * validity messages.
 */
#include "animation/nodes/ZKLocomotionModifier.h"
#include "NodesTestCharacter.h"
#include "animation/nodes/ZKLocomotionModifierTwo.h"
#include "animation/nodes/ZKLocomotionUtils.h"
#include "behaviour/hkbEvent.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The heading (degrees, positive toward +x) of a world-from-model transform.
hkReal ZKLocomotionModifierTestHeading(hkQsTransform const& t)
{
    // Forward is +z, so atan2 takes x first: a forward of (1, 0, 0) gives 90 degrees and (0, 0, 1)
    // gives 0.
    hkVector4 const f = t.m_rotation.rotate({0.0f, 0.0f, 1.0f, 0.0f});
    return std::atan2(f.x, f.z) * 57.29578f;
}

// One frame of the second modifier over a clip standing in place: the character takes the output's
// placement, as the component that moves it does.
void ZKLocomotionModifierTestFrame(NodesTestCharacter& character, ZKLocomotionModifierTwo& modifier,
                                   hkReal dt)
{
    modifier.update(character.m_context, dt);
    hkbGeneratorOutput output = character.makeOutput();
    modifier.modify(character.m_context, output);
    character.m_worldFromModel = output.getWorldFromModel();
}
} // namespace

TEST(ZKLocomotionModifierTest, TurnsTowardATargetOnTheLeftWithinItsLimitsAndSettles)
{
    NodesTestCharacter character;
    ZKLocomotionModifierTwo modifier;
    modifier.m_targetPointWS = {-20.0f, 0.0f, 1.0f, 0.0f}; // 90 degrees toward -x of the ribcage
    modifier.activate(character.m_context);
    hkReal const dt = 1.0f / 30.0f;
    hkReal previousRate = 0.0f;
    // 300 frames are ten seconds, time enough to settle. The previous rate starts at 0, so the
    // acceleration limit is checked from the first frame on.
    for (int frame = 0; frame < 300; ++frame)
    {
        ZKLocomotionModifierTestFrame(character, modifier, dt);
        ASSERT_LE(std::fabs(modifier.m_degreesPerSecond), modifier.m_maxDegreesPerSecondLimit) << frame;
        ASSERT_LE(std::fabs(modifier.m_degreesPerSecond - previousRate), modifier.m_maxAngAccel * dt + 1e-3f)
            << frame;
        // Only the early frames have a fixed sign; near the target the rate may swing through
        // zero.
        if (frame < 10)
        {
            ASSERT_LT(modifier.m_degreesPerSecond, 0.0f) << "turns toward -x, frame " << frame;
        }
        // The bank runs opposite to the turn and stays within -1..1 because the rate stays within
        // its limit.
        EXPECT_NEAR(modifier.m_bankVariable,
                    -modifier.m_degreesPerSecond / modifier.m_maxDegreesPerSecondLimit, 1e-6f);
        previousRate = modifier.m_degreesPerSecond;
    }
    // Settled with the target on the model's forward line.
    EXPECT_NEAR(ZKLocomotionModifierTestHeading(character.m_worldFromModel),
                std::atan2(-20.0f, 1.0f) * 57.29578f, 0.5f);
    EXPECT_NEAR(modifier.m_degreesFromTarget, 0.0f, 0.5f);
}

TEST(ZKLocomotionModifierTest, TurnErrorsBeyondTheSectorForcedOrInTheDeadZone)
{
    struct Case
    {
        char const* what;
        hkVector4 target;
        hkReal turnBias;
        hkReal expectedError;
    };
    // From the ribcage at z = 1 the point (-5, 0, 1) lies 90 degrees to the left. A positive bias
    // sends the turn round the other way: 57.3 * (6.28 - 1.5708) is about 269.8, which the rounded
    // constants keep just short of 270. The point straight behind gives -165, not 180.
    Case const cases[] = {
        {"target left", {-5.0f, 0.0f, 1.0f, 0.0f}, 0.0f, -90.0f},
        {"target left, forced positive: the long way",
         {-5.0f, 0.0f, 1.0f, 0.0f},
         1.0f,
         57.3f * (6.28f - 1.5708f)},
        {"target right, forced negative", {5.0f, 0.0f, 1.0f, 0.0f}, -1.0f, 57.3f * (1.5708f - 6.28f)},
        {"straight behind: the sector boundary", {0.0f, 0.0f, -10.0f, 0.0f}, 0.0f, -165.0f},
        {"inside the dead zone: error kept", {0.01f, 0.0f, 1.01f, 0.0f}, 0.0f, 7.0f},
    };
    for (Case const& c : cases)
    {
        NodesTestCharacter character;
        ZKLocomotionModifierTwo modifier;
        modifier.activate(character.m_context);
        // Written after activation, so nothing that activation does can replace them. The 7 and
        // the 3 are markers: with the target about 0.014 m from the ribcage, too near to aim at,
        // both must survive the frame.
        modifier.m_targetPointWS = c.target;
        modifier.m_turnBias = c.turnBias;
        modifier.m_degreesFromTarget = 7.0f;
        modifier.m_degreesPerSecond = 3.0f;
        modifier.update(character.m_context, 0.1f);
        hkbGeneratorOutput output = character.makeOutput();
        modifier.modify(character.m_context, output);
        EXPECT_NEAR(std::fabs(modifier.m_degreesFromTarget), std::fabs(c.expectedError), 0.2f) << c.what;
        EXPECT_EQ(modifier.m_degreesFromTarget > 0.0f, c.expectedError > 0.0f) << c.what;
        if (c.expectedError == 7.0f)
        {
            EXPECT_EQ(modifier.m_degreesPerSecond, 3.0f) << c.what;
        }
    }
}

TEST(ZKLocomotionModifierTest, FirstModifierUsesItsOwnControllerAndForcesPositiveTurnsByDefault)
{
    NodesTestCharacter character;
    ZKLocomotionModifier modifier;
    // The 1000 must not be taken for a real earlier error: a derivative from 1000 to 10 in 0.1 s
    // would be -9900 and swamp the 2.6. The call leaves its own error in `prevErr` for the next
    // one.
    hkReal prevErr = 1000.0f;
    hkReal cumI = 0.0f;
    // p - r, less r again, and no derivative at the first call.
    EXPECT_NEAR(modifier.calculateRateOfTurnUsingPIDController(10.0f, 0.1f, 2.0f, prevErr, cumI), 2.6f,
                1e-5f);
    EXPECT_EQ(prevErr, 10.0f);

    modifier.m_targetPointWS = {-5.0f, 0.0f, 1.0f, 0.0f};
    modifier.activate(character.m_context);
    EXPECT_TRUE(modifier.isActive());
    // This modifier works out the error and a pending angle in update. Then modify turns the
    // placement by that angle and sets it back to 0, so the same turn is not applied twice.
    modifier.update(character.m_context, 0.1f);
    EXPECT_NEAR(modifier.m_degreesFromTarget, 57.3f * (6.28f - 1.5708f), 0.2f);
    EXPECT_GT(modifier.m_angle, 0.0f);
    hkbGeneratorOutput output = character.makeOutput();
    modifier.modify(character.m_context, output);
    EXPECT_GT(ZKLocomotionModifierTestHeading(output.getWorldFromModel()), 0.0f);
    EXPECT_EQ(modifier.m_angle, 0.0f);
    modifier.deactivate(character.m_context);
    EXPECT_FALSE(modifier.isActive());
}

TEST(ZKLocomotionModifierTest, TurnRadiiStayFiniteWithoutAStepOrGains)
{
    NodesTestCharacter character;
    ZKLocomotionModifierTwo modifier;
    modifier.m_targetPointWS = {5.0f, 0.0f, 5.0f, 0.0f};
    modifier.m_linearSpeed = 2.0f;
    modifier.activate(character.m_context);
    // modify before any update: the stored step is 0.
    hkbGeneratorOutput output = character.makeOutput();
    modifier.modify(character.m_context, output);
    EXPECT_TRUE(std::isfinite(modifier.m_degreesPerSecond));
    EXPECT_EQ(modifier.m_currTurnRadius, 1000.0f) << "the clip's angular speed is below 0.1";
    hkReal const maxRate = modifier.getCachedMaxTurnRate();
    EXPECT_GT(maxRate, 0.0f);
    EXPECT_NEAR(modifier.m_minTurnRadius, 2.0f / maxRate, 1e-4f);

    // A turning clip: radius |v / w|.
    modifier.m_angularSpeed = 30.0f;
    // The clip's 30 only lifts the angular speed over 0.1; the radius uses the modifier's own
    // rate, turned into radians. At 20 degrees per second it would be 2 / 0.349, about 5.7 m.
    modifier.update(character.m_context, 0.1f);
    output = character.makeOutput();
    modifier.modify(character.m_context, output);
    EXPECT_NEAR(modifier.m_currTurnRadius, std::fabs(2.0f / (0.0174533f * modifier.m_degreesPerSecond)),
                1e-3f);

    // Zero gains give no maximum rate: the last radius stands, and nothing is NaN.
    ZKLocomotionModifierTwo still;
    still.m_kP = still.m_kD = still.m_kI = 0.0f;
    still.m_linearSpeed = 2.0f;
    still.m_minTurnRadius = 3.0f;
    still.m_targetPointWS = {5.0f, 0.0f, 5.0f, 0.0f};
    still.activate(character.m_context);
    output = character.makeOutput();
    still.modify(character.m_context, output);
    EXPECT_EQ(still.m_minTurnRadius, 3.0f);
    EXPECT_TRUE(std::isfinite(still.m_currTurnRadius));
}

TEST(ZKLocomotionModifierTest, DockingEventStopsTheTurn)
{
    NodesTestCharacter character;
    ZKLocomotionModifierTwo modifier;
    modifier.m_targetPointWS = {-5.0f, 0.0f, 1.0f, 0.0f};
    modifier.m_DynamicDockingReservedEvent1 = 4;
    modifier.activate(character.m_context);
    // One frame of real turning comes first, so that the zero rate later shows a stop. The target
    // stays on the left, so only the event can end the turn.
    ZKLocomotionModifierTestFrame(character, modifier, 0.1f);
    ASSERT_NE(modifier.m_degreesPerSecond, 0.0f);
    modifier.handleEvent(character.m_context, hkbEvent{3, nullptr});
    EXPECT_FALSE(modifier.m_dynamicDockingOn);
    modifier.handleEvent(character.m_context, hkbEvent{4, nullptr});
    hkQsTransform const before = character.m_worldFromModel;
    ZKLocomotionModifierTestFrame(character, modifier, 0.1f);
    EXPECT_TRUE(character.m_worldFromModel.isApproximatelyEqual(before, 1e-6f));
    EXPECT_EQ(modifier.m_degreesPerSecond, 0.0f);
    EXPECT_EQ(modifier.m_bankVariable, 0.0f);
}

TEST(ZKLocomotionModifierTest, TurnRadiusOfTheOneActiveLocomotionModifier)
{
    NodesTestCharacter character;
    ZKLocomotionModifier first;
    ZKLocomotionModifierTwo second;
    second.m_minTurnRadius = 2.5f;
    std::vector<hkbModifier*> const list = {&first, &second};
    // The call succeeds only with exactly one active modifier in the list. With two it also writes
    // 0 over the radius read before, so the value is of use only after a true result.
    hkReal radius = -1.0f;
    EXPECT_FALSE(ZKLocomotionUtils::getCurrentTurnRadius(radius, list)) << "none active";
    first.activate(character.m_context);
    EXPECT_TRUE(ZKLocomotionUtils::getCurrentTurnRadius(radius, list));
    EXPECT_EQ(radius, 0.5f);
    second.activate(character.m_context);
    EXPECT_FALSE(ZKLocomotionUtils::getCurrentTurnRadius(radius, list)) << "two active";
    EXPECT_EQ(radius, 0.0f);
    first.deactivate(character.m_context);
    EXPECT_TRUE(ZKLocomotionUtils::getCurrentTurnRadius(radius, list));
    EXPECT_EQ(radius, 2.5f);
}

TEST(ZKLocomotionModifierTest, IsValidNamesTheBoneIndicesInOrder)
{
    struct Case
    {
        hkInt16 start, end;
        char const* reason;
    };
    // The first failing check in this order gives the reason. Start 0 and end -1 count as not set,
    // and equal indices count as flipped. A valid pair sets the reason to null, which the starting
    // text "unset" makes visible.
    Case const cases[] = {
        {0, 3, "You need to set the start bone index, e.g., to Spine 1"},
        {1, -1, "You need to set the end bone index, e.g., to Neck 1"},
        {3, 3, "You need to flip the start and end bone indices"},
        {1, 3, nullptr},
    };
    for (Case const& c : cases)
    {
        ZKLocomotionModifier first;
        ZKLocomotionModifierTwo second;
        first.m_startBoneIndex = second.m_startBoneIndex = c.start;
        first.m_endBoneIndex = second.m_endBoneIndex = c.end;
        char const* reason = "unset";
        EXPECT_EQ(first.isValid(reason), c.reason == nullptr);
        EXPECT_STREQ(reason, c.reason);
        EXPECT_EQ(second.isValid(reason), c.reason == nullptr);
        EXPECT_STREQ(reason, c.reason);
    }
}
