/*
 * Takes ZKDynamicDockingModifier through a whole docking in the graph read from AnimalDock.xml,
 * then checks its parts on bare nodes: the curve, the spine twist, the end of a docking and the
 * check of its bone indices. In the graph, activation makes the node ready and the StartDocking
 * event sets it going. Each frame then runs update, which may queue the Docked event, and
 * generate, whose placement is handed back to the character. The bare nodes have modes and
 * tangents written straight into their fields to reach one step without the walk before it.
 */
#include "animation/nodes/ZKDynamicDockingModifier.h"
#include "NodesTestCharacter.h"
#include "NodesTestClip.h"
#include "animation/nodes/ZKBSplineUtils.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorGraphReader.h"
#include "behaviour/hkbClipGenerator.h"
#include "behaviour/hkbModifierGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
// The caller owns the graph and releases it with removeReference(). A missing fixture gives an
// empty text, so the result is checked against null before use.
hkbBehaviorGraph* ZKDockingTestRead()
{
    std::ifstream in(std::string(ZK_BEHAVIOUR_FIXTURES) + "/AnimalDock.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ZKGraphNodeClasses::registerClasses();
    std::string const s = text.str();
    return hkbBehaviorGraphReader::read(s.data(), s.size(), "AnimalDock.xml");
}
} // namespace

TEST(ZKDynamicDockingModifierTest, TheAnimalWalksACurveOntoItsDockAndSaysSoOnce)
{
    // The ribcage follows the curve; a ribcage outside the skeleton (from a file) reads no bone and
    // follows it with the model origin.
    for (hkInt16 const ribcage : {hkInt16(2), hkInt16(-1), hkInt16(40)})
    {
        // A new graph for each ribcage index, so that no docking state passes from one round to
        // the next.
        hkbBehaviorGraph* graph = ZKDockingTestRead();
        ASSERT_NE(graph, nullptr);
        NodesTestClip walk(1.0f, 1.0f);
        auto* wrapper = static_cast<hkbModifierGenerator*>(graph->getRootGenerator());
        walk.bind(static_cast<hkbClipGenerator*>(wrapper->getGenerator()));
        auto* dock = static_cast<ZKDynamicDockingModifier*>(wrapper->getModifier());
        // Written before activation, in place of the index that came from the fixture.
        dock->m_ribcageIndex = ribcage;
        hkInt32 const docked = graph->getData().findEvent("Docked");
        NodesTestCharacter character;
        graph->activate(character.m_context);
        EXPECT_TRUE(dock->isDockingActive()) << "active in its graph";
        // Sent after activate(): the node already counts as active, but the walk along the curve
        // waits for this event.
        graph->handleEvent(character.m_context, hkbEvent(graph->getData().findEvent("StartDocking")));
        int events = 0;
        int frames = 0;
        hkReal maxTwist = 0.0f;
        // Ends at the first frame that yields the event. The 300 frames are 10 s, a bound for a
        // docking that never arrives.
        for (; frames < 300 && events == 0; ++frames)
        {
            hkbEventQueue queue;
            graph->update(character.m_context, 1.0f / 30.0f, queue);
            hkbGeneratorOutput output = character.makeOutput();
            graph->generate(character.m_context, output);
            // The next frame continues from here; without this the animal would stay at its start
            // and never follow the curve.
            character.m_worldFromModel = output.getWorldFromModel();
            // Keeps the largest twist of the whole walk, as the twist of the last frame alone
            // could hide an earlier overshoot.
            maxTwist = std::fmax(maxTwist, std::fabs(dock->m_twistAngle));
            for (hkbEvent e; queue.dequeue(e);)
                events += e.getId() == docked;
        }
        ASSERT_EQ(events, 1) << "ribcage " << ribcage << " after " << frames << " frames";
        // Just arrived at the update that sent the event, off after that frame's modify.
        EXPECT_EQ(dock->m_dynamicDockingMode, ZKDynamicDockingModifier::DD_MODE_OFF);
        EXPECT_FALSE(dock->m_dynamicDockingOn);
        // Where the ribcage stands: on the dock, facing its direction.
        hkReal const ahead = ribcage == 2 ? 1.0f : 0.0f;
        hkVector4 const at = character.m_worldFromModel.transformPosition({0.0f, 0.0f, ahead, 0.0f});
        hkVector4 const facing = character.m_worldFromModel.m_rotation.rotate({0.0f, 0.0f, 1.0f, 0.0f});
        EXPECT_NEAR(at.x, 1.5f, 0.15f) << ribcage;
        EXPECT_NEAR(at.z, 5.0f, 0.15f) << ribcage;
        // The cosine of the angle to +z: 0.98 allows about 11 degrees.
        EXPECT_GT(facing.z, 0.98f) << ribcage;
        EXPECT_LE(maxTwist, ZKDynamicDockingModifier::kMaxTwistDegrees);
        graph->deactivate(character.m_context);
        EXPECT_FALSE(dock->isDockingActive());
        graph->removeReference();
    }
}

// The exit given here is higher than the entry and its direction is tilted upwards, so that the
// flattening of both shows in the numbers.
TEST(ZKDynamicDockingModifierTest, CurvesScaleTheirTurnsAndEndShortForTheSlowDownBlend)
{
    ZKDynamicDockingModifier dock;
    struct Case
    {
        // A scale of 2 gives the same diameter as 1, while a half gives half: scaling up does not
        // widen the turn.
        hkReal scale, diameter;
    } const cases[] = {{2.0f, 2.0f}, {1.0f, 2.0f}, {0.5f, 1.0f}};
    for (Case const& c : cases)
        EXPECT_FLOAT_EQ(dock.getTurnDiameter(c.scale), c.diameter) << c.scale;

    hkQsTransform start;
    start.setIdentity();
    dock.m_dockingBlendEnable = true;
    dock.generateCurve(start, {0.0f, 0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {3.0f, 2.0f, 6.0f, 0.0f},
                       {0.0f, 0.7f, 2.0f, 0.0f}, 1.0f, 0.0f);
    EXPECT_NEAR(dock.m_dynamicDockingExitWS.x, 3.0f, 1e-5f);
    EXPECT_NEAR(dock.m_dynamicDockingExitWS.y, 0.5f, 1e-5f) << "flat at the entry's height";
    // The tilt is removed before the direction is normalised. With it kept, the 0.7 would shorten
    // z by just 0.66 and the exit would lie at 5.34 instead of 5.3.
    EXPECT_NEAR(dock.m_dynamicDockingExitWS.z, 6.0f - 0.7f, 1e-5f) << "0.2 x 3.5 short along the heading";
    int const count = dock.getNumControlPoints();
    EXPECT_GT(count, 0);
    // The curve may have fewer than four control points when it interpolates; otherwise it needs
    // at least four.
    EXPECT_TRUE(dock.isUsingInterpolate() || count >= 4);
    // Starts at values far from the expected 5.3, so a call that returned true without writing the
    // point would fail below.
    hkVector4 last{7.0f, 7.0f, 7.0f, 0.0f};
    EXPECT_TRUE(dock.getControlPoint(count - 1, last));
    EXPECT_NEAR(last.z, 5.3f, 1e-4f) << "the curve ends at the shortened exit";
    hkVector4 untouched = last;
    // The index one past the end and a negative one are both refused, and the caller's vector
    // keeps its old value.
    EXPECT_FALSE(dock.getControlPoint(count, untouched));
    EXPECT_FALSE(dock.getControlPoint(-1, untouched));
    EXPECT_EQ(untouched.z, last.z);
}

// The twist is limited and the turn rate is not: 160 degrees gives a twist of 140 and a rate of
// 160, while 100 passes through both unchanged.
TEST(ZKDynamicDockingModifierTest, TheSpineTwistStopsAt140DegreesWhileTheRateKeepsTheWholeAngle)
{
    NodesTestCharacter character;
    ZKDynamicDockingModifier dock;
    hkQsTransform start;
    start.setIdentity();
    // A straight curve along +z, so that the angle comes from the direction passed to the call and
    // not from a bend.
    dock.generateCurve(start, {0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 8.0f, 0.0f},
                       {0.0f, 0.0f, 1.0f, 0.0f}, 1.0f, 0.0f);
    dock.m_dynamicDockingEntryTangentWS = {0.0f, 0.0f, 1.0f, 0.0f};
    for (hkReal const degrees : {160.0f, -160.0f, 100.0f})
    {
        hkReal const a = degrees * 0.0174533f;
        // The hips have not reached the curve (nothing travelled of a 1 m reference length): they face ahead.
        dock.computeTwistAngleFromSpline(character.m_context, {std::sin(a), 0.0f, std::cos(a), 0.0f}, 1.0f);
        EXPECT_NEAR(std::fabs(dock.m_degreesPerSecond), std::fabs(degrees), 0.1f) << degrees;
        hkReal const clamped = std::fmin(std::fabs(degrees), 140.0f);
        EXPECT_NEAR(std::fabs(dock.m_twistAngle), clamped, 0.1f) << degrees;
        // The limit must keep the sign, so that spine and body turn the same way. Which way counts
        // as positive is left open here.
        EXPECT_EQ(dock.m_twistAngle > 0.0f, dock.m_degreesPerSecond > 0.0f) << degrees;
    }
}

// Covers both arrived modes. The frame that switches the node off must pass the clip's pose and
// root motion through, even with a twist left over from the walk.
TEST(ZKDynamicDockingModifierTest, ADockingEndedInModifyLeavesThePoseAndPlacementAlone)
{
    NodesTestCharacter character;
    ZKDynamicDockingModifier dock;
    dock.m_startBoneIndex = 1;
    dock.m_endBoneIndex = 3;
    dock.m_ribcageIndex = 2;
    dock.activate(character.m_context);
    for (hkInt16 const mode :
         {ZKDynamicDockingModifier::DD_MODE_ARRIVED, ZKDynamicDockingModifier::DD_MODE_ARRIVED_AFTER_BLEND})
    {
        // Set after activate(), so these values hold whatever activation did to the fields.
        dock.m_dynamicDockingMode = mode;
        dock.m_dynamicDockingOn = true;
        // Large enough that, if it were still applied to bones 1 to 3, the pose comparison would
        // fail.
        dock.m_twistAngle = 90.0f;
        hkbGeneratorOutput output = character.makeOutput();
        // A non-zero root motion, so that dropping it or replacing it would show up as well.
        output.getWorldFromModel().m_translation = {0.2f, 0.0f, 0.3f, 0.0f};
        hkbGeneratorOutput const before = output;
        dock.modify(character.m_context, output);
        EXPECT_EQ(dock.m_dynamicDockingMode, ZKDynamicDockingModifier::DD_MODE_OFF) << mode;
        EXPECT_TRUE(output.getWorldFromModel().isApproximatelyEqual(before.getWorldFromModel(), 1e-6f))
            << mode;
        for (int bone = 0; bone < NodesTestCharacter::kBones; ++bone)
            EXPECT_TRUE(output.getPoseLocal()[bone].isApproximatelyEqual(before.getPoseLocal()[bone], 1e-6f))
                << mode;
    }
}

// The start index is checked first, then the end, then their order. Both must be above 0, so the
// root bone counts as unset, and the end must lie above the start: equal indices get the same
// reason as swapped ones.
TEST(ZKDynamicDockingModifierTest, IsValidNamesTheFirstBadBoneIndexInOrder)
{
    struct Case
    {
        hkInt16 start, end;
        char const* reason;
    } const cases[] = {
        {0, -1, "You need to set the start bone index, e.g., to Spine 1"},
        {-1, 3, "You need to set the start bone index, e.g., to Spine 1"},
        {1, 0, "You need to set the end bone index, e.g., to Neck 1"},
        {3, 3, "You need to flip the start and end bone indices"},
        {3, 1, "You need to flip the start and end bone indices"},
        {1, 3, nullptr},
    };
    for (Case const& c : cases)
    {
        ZKDynamicDockingModifier dock;
        dock.m_startBoneIndex = c.start;
        dock.m_endBoneIndex = c.end;
        // If isValid() set no reason, EXPECT_STREQ would compare a null pointer with the text,
        // which fails cleanly instead of crashing.
        char const* reason = nullptr;
        EXPECT_EQ(dock.isValid(reason), c.reason == nullptr) << c.start << " " << c.end;
        // The reason is compared for refused nodes alone; what it holds for a valid one is left
        // open.
        if (c.reason)
        {
            EXPECT_STREQ(reason, c.reason);
        }
    }
}
