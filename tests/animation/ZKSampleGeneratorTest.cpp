/*
 * Runs the generators that pick a blend between clips by sampling where each weight would take the
 * animal: one kind turns it toward a target, the other makes it leap onto one. Graphs come from
 * fixtures, and test clips with known motion are bound to their clip nodes before activation, so
 * weights, frames and end positions can be worked out by hand. A frame helper updates and
 * generates the graph, then stores the resulting transform in the character, which is how motion
 * builds up. Other tests call the helpers for bracketing, rate limits, validation and collecting
 * directly, without playing frames.
 */
#include "NodesTestCharacter.h"
#include "NodesTestClip.h"
#include "animation/nodes/ZKBlendSampler.h"
#include "animation/nodes/ZKCollectAndSampleUtils.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKSampleGenerator.h"
#include "animation/nodes/ZKSampleGenerator2.h"
#include "animation/nodes/ZKSamplePositionGenerator.h"
#include "animation/nodes/ZKTurnSamples.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorGraphReader.h"
#include "behaviour/hkbBlenderGenerator.h"
#include "behaviour/hkbUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Hands the caller a graph reference to release. The fixture's name doubles as the name given to
// the reader.
hkbBehaviorGraph* ZKSampleTestRead(char const* file)
{
    std::ifstream in(std::string(ZK_BEHAVIOUR_FIXTURES) + "/" + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ZKGraphNodeClasses::registerClasses();
    std::string const s = text.str();
    return hkbBehaviorGraphReader::read(s.data(), s.size(), file);
}

// Searches from the current root, so a node has to be looked up before a test replaces that root.
// With a repeated name the first in leaf-first order wins; an unknown name gives null, which the
// callers' static casts would pass on.
hkbGenerator* ZKSampleTestFind(hkbBehaviorGraph const& graph, char const* name)
{
    std::vector<hkbGenerator*> nodes;
    hkbUtils::collectNodesLeafFirst(graph.getRootGenerator(), 0, nodes);
    for (hkbGenerator* node : nodes)
        if (node->getName() == name)
            return node;
    return nullptr;
}

// Goes through the graph's variables, not the generators, so a target can be changed while the
// graph is active. The fixture must declare all three names.
void ZKSampleTestSetTarget(hkbBehaviorGraph& graph, hkReal x, hkReal y, hkReal z)
{
    hkbBehaviorGraphData& data = graph.getData();
    data.setVariableReal(data.findVariable("TargetX"), x);
    data.setVariableReal(data.findVariable("TargetY"), y);
    data.setVariableReal(data.findVariable("TargetZ"), z);
}

// One frame of the graph on the character; returns how many of the event it raised.
int ZKSampleTestFrame(hkbBehaviorGraph& graph, NodesTestCharacter& character, hkReal dt, hkInt32 event)
{
    // A queue per frame means the count covers this frame's events alone.
    hkbEventQueue queue;
    graph.update(character.m_context, dt, queue);
    hkbGeneratorOutput output = character.makeOutput();
    graph.generate(character.m_context, output);
    // Stores the moved transform as the start of the next frame. Without it each frame would begin
    // from the same place and no turn or leap would add up.
    character.m_worldFromModel = output.getWorldFromModel();
    int count = 0;
    for (hkbEvent e; queue.dequeue(e);)
        count += e.getId() == event;
    return count;
}

// The character's heading in degrees, positive toward +x.
hkReal ZKSampleTestHeading(NodesTestCharacter const& character)
{
    // Forward is +z in model space, and atan2 takes x first, so +z reads as 0 degrees and +x as
    // 90.
    hkVector4 const f = character.m_worldFromModel.m_rotation.rotate({0.0f, 0.0f, 1.0f, 0.0f});
    return std::atan2(f.x, f.z) * 57.29578f;
}

// How far the heading is from the direction of the target seen from the ribcage (1 m ahead), in degrees.
hkReal ZKSampleTestFacingError(NodesTestCharacter const& character, hkReal x, hkReal z)
{
    // Measured from the ribcage and not from the pelvis, so the point of view itself swings round
    // as the animal turns.
    hkVector4 const ribcage = character.m_worldFromModel.transformPosition({0.0f, 0.0f, 1.0f, 0.0f});
    hkReal error = std::atan2(x - ribcage.x, z - ribcage.z) * 57.29578f - ZKSampleTestHeading(character);
    // Folds the difference into -180 to 180 before dropping the sign: 350 degrees counts as 10.
    return std::fabs(std::remainder(error, 360.0f));
}
} // namespace

TEST(ZKSampleGeneratorTest, TheAnimalTurnsOnTheSpotTowardItsTargetThenEasesTheBlendToNeutral)
{
    hkbBehaviorGraph* graph = ZKSampleTestRead("AnimalTurn.xml");
    ASSERT_NE(graph, nullptr);
    // One-second cycles that turn the animal 80 degrees toward +x and toward -x.
    NodesTestClip left(1.0f, 0.0f, 80.0f), right(1.0f, 0.0f, -80.0f);
    left.bind(static_cast<hkbClipGenerator*>(ZKSampleTestFind(*graph, "TurnLeft")));
    right.bind(static_cast<hkbClipGenerator*>(ZKSampleTestFind(*graph, "TurnRight")));
    auto* turn = static_cast<ZKSampleGenerator2*>(ZKSampleTestFind(*graph, "TurnInPlace"));
    auto* blend = static_cast<hkbBlenderGenerator*>(ZKSampleTestFind(*graph, "TurnBlend"));
    NodesTestCharacter character;
    hkInt32 const faced = graph->getData().findEvent("Faced");
    hkReal const dt = 1.0f / 30.0f;

    // The target 45 degrees toward -x, seen from the ribcage 1 m ahead of the pelvis.
    ZKSampleTestSetTarget(*graph, -10.0f, 0.0f, 11.0f);
    graph->activate(character.m_context);
    ASSERT_EQ(turn->m_samples.size(), 16u);
    // The samples run from +80 to -80 degrees as the weight goes from 0 to 1. The target at -45
    // lies (80 + 45) / 160 = 0.78 of the way, which is the first blend parameter expected below;
    // 0.5 means no turn.
    EXPECT_NEAR(turn->m_samples.front().x, std::sin(80.0f * 0.0174533f), 1e-4f) << "the first sample turns fully toward +x";
    EXPECT_NEAR(turn->m_samples.back().x, -std::sin(80.0f * 0.0174533f), 1e-4f);
    EXPECT_NEAR(turn->m_samples[15].z, turn->m_samples[0].z, 1e-4f);
    EXPECT_NEAR(turn->m_durations[7], 1.0f, 1e-5f);
    EXPECT_NEAR(blend->m_blendParameter, 0.78f, 0.02f) << "the first weight is set at once";

    int events = 0;
    int frame = 0;
    // Taken from the first frame on, after activation has set the starting weight, so the jump to
    // 0.78 is not counted as a step.
    hkReal maxStep = 0.0f;
    for (; frame < 300 && events == 0; ++frame)
    {
        hkReal const before = blend->m_blendParameter;
        events += ZKSampleTestFrame(*graph, character, dt, faced);
        maxStep = std::max(maxStep, std::fabs(blend->m_blendParameter - before));
    }
    ASSERT_EQ(events, 1) << "faced within " << frame << " frames";
    EXPECT_LE(maxStep, 0.01f + 1e-6f) << "later weights change by at most 0.01 an evaluation";
    EXPECT_LT(ZKSampleTestFacingError(character, -10.0f, 11.0f), 5.0f) << "facing the target within the acceptable error";
    // The ribcage lies on the heading line through the pelvis, so exact facing is atan2(-10, 11),
    // about -42 degrees, and not the -45 seen at the start. The bound leaves room for the 5 degree
    // tolerance.
    EXPECT_LT(ZKSampleTestHeading(character), -30.0f);
    EXPECT_NEAR(character.m_worldFromModel.m_translation.z, 0.0f, 1e-4f) << "on the spot";

    // Facing the target: neutral within the slow-down time, the event again every half second.
    for (int i = 0; i < 60; ++i)
        events += ZKSampleTestFrame(*graph, character, dt, faced);
    EXPECT_EQ(blend->m_blendParameter, 0.5f);
    // Re-sends fall 16, 32 and 48 frames after the first event; the next would need 64, beyond the
    // 60 played. With the first event that makes four.
    EXPECT_EQ(events, 4) << "again each time more than half a second has passed: 16 frames";

    // The target moves behind the other shoulder: at the next re-send the turn starts over and faces it.
    ZKSampleTestSetTarget(*graph, 10.0f, 0.0f, 1.0f);
    events = 0;
    // The new target is noticed at a re-send, which is at most 16 frames away, so 30 are enough.
    // Events from these frames are dropped, so a late re-send for the old target cannot pass for
    // facing the new one.
    for (int i = 0; i < 30 && turn->m_done; ++i)
        ZKSampleTestFrame(*graph, character, dt, faced);
    EXPECT_FALSE(turn->m_done);
    for (int i = 0; i < 600 && events == 0; ++i)
        events += ZKSampleTestFrame(*graph, character, dt, faced);
    EXPECT_EQ(events, 1);
    EXPECT_LT(ZKSampleTestFacingError(character, 10.0f, 1.0f), 5.0f);
    graph->deactivate(character.m_context);
    graph->removeReference();
}

// Samples at 90, 45, 0, -45 and -90 degrees stand for weights 0, 0.25, 0.5, 0.75 and 1, with
// durations of 1 to 5 s. Straight ahead hits the third sample: weight 2 / 4 and 3 s. Directions
// past either end, such as 135 or -135, take the end sample's weight and duration and are not
// extrapolated.
TEST(ZKSampleGeneratorTest, BracketingEndSamplesCrossingsAndRateLimits)
{
    // Five samples facing from +x round to -x through +z.
    std::vector<hkVector4> samples;
    std::vector<hkReal> durations;
    for (int i = 0; i < 5; ++i)
    {
        hkReal const a = (90.0f - 45.0f * static_cast<hkReal>(i)) * 0.0174533f;
        samples.push_back({std::sin(a), 0.0f, std::cos(a), 0.0f});
        durations.push_back(1.0f + static_cast<hkReal>(i));
    }
    struct Case
    {
        hkReal degrees, weight, duration;
    };
    Case const cases[] = {{90.0f, 0.0f, 1.0f}, {0.0f, 0.5f, 3.0f}, {-90.0f, 1.0f, 5.0f}, {-135.0f, 1.0f, 5.0f},
                          {135.0f, 0.0f, 1.0f}};
    for (Case const& c : cases)
    {
        hkReal const a = c.degrees * 0.0174533f;
        // Starting from -1, which no case expects, shows up an output that was left unwritten.
        hkReal weight = -1.0f;
        hkReal duration = -1.0f;
        ZKTurnSamples::findBestBlendWeight(samples, durations, {std::sin(a), 0.0f, std::cos(a), 0.0f}, weight, duration);
        EXPECT_NEAR(weight, c.weight, 1e-3f) << c.degrees;
        EXPECT_NEAR(duration, c.duration, 1e-2f) << c.degrees;
    }

    // A negative current weight means there is none yet, so the limit does not apply. Otherwise
    // the change is held to 0.01 either way, and a goal nearer than that, like 0.505 from 0.5, is
    // reached exactly.
    EXPECT_FLOAT_EQ(ZKBlendSampler::clampBlendWeight(-1.0f, 0.8f, 0.01f), 0.8f) << "no weight yet: taken whole";
    EXPECT_FLOAT_EQ(ZKBlendSampler::clampBlendWeight(0.5f, 0.8f, 0.01f), 0.51f);
    EXPECT_FLOAT_EQ(ZKBlendSampler::clampBlendWeight(0.5f, 0.2f, 0.01f), 0.49f);
    EXPECT_FLOAT_EQ(ZKBlendSampler::clampBlendWeight(0.5f, 0.505f, 0.01f), 0.505f);

    // The facing error is signed by side; passing the target from positive to negative in one step is done.
    NodesTestCharacter character;
    hkVector4 const forward{0.0f, 0.0f, 1.0f, 0.0f};
    hkVector4 dir;
    // Places the target 100 m from the ribcage, hence the 1 added to z, so that its direction is
    // the angle given. Targets at 10, -10 and 15 degrees lie outside the 5 degree tolerance, which
    // leaves the sign change as the deciding factor; the one at 4 degrees passes on tolerance
    // alone.
    auto crossing = [&](hkReal fromDegrees, hkReal targetDegrees)
    {
        hkReal const a = targetDegrees * 0.0174533f;
        hkReal prev = fromDegrees;
        return ZKTurnSamples::convertTargetPtToDirMS(character.m_context,
                                                     {100.0f * std::sin(a), 0.0f, 1.0f + 100.0f * std::cos(a), 0.0f},
                                                     forward, 5.0f, prev, dir);
    };
    EXPECT_TRUE(crossing(20.0f, -10.0f)) << "positive to negative";
    EXPECT_FALSE(crossing(-20.0f, 10.0f)) << "negative to positive";
    EXPECT_FALSE(crossing(20.0f, 15.0f));
    EXPECT_TRUE(crossing(ZKTurnSamples::kNoPreviousError, 4.0f)) << "within the acceptable error";
}

TEST(ZKSampleGeneratorTest, TheFirstGeneratorNeverSendsTheEventOfNone)
{
    hkbBehaviorGraph* graph = ZKSampleTestRead("AnimalTurn.xml");
    ASSERT_NE(graph, nullptr);
    NodesTestClip left(1.0f, 0.0f, 90.0f), right(1.0f, 0.0f, -90.0f);
    left.bind(static_cast<hkbClipGenerator*>(ZKSampleTestFind(*graph, "TurnLeft")));
    right.bind(static_cast<hkbClipGenerator*>(ZKSampleTestFind(*graph, "TurnRight")));
    auto* first = new ZKSampleGenerator();
    // The blend is looked up and added while the old root is still in place; once the root is
    // replaced, a search starts at the new generator. The raw pointer stays usable after the
    // release below because the graph refers to the generator.
    first->m_generator.add(ZKSampleTestFind(*graph, "TurnBlend"));
    first->m_targetPointWS = {0.0f, 0.0f, 10.0f, 0.0f};
    graph->setRootGenerator(first);
    first->removeReference();
    NodesTestCharacter character;
    graph->activate(character.m_context);
    EXPECT_TRUE(first->m_done) << "the target straight ahead is faced at once";
    EXPECT_EQ(first->m_samples.size(), 16u);
    hkbEventQueue queue;
    // Forty frames are 1.33 s, long enough for re-sends at half-second spacing to have come due,
    // and one queue gathers them all.
    for (int i = 0; i < 40; ++i)
        graph->update(character.m_context, 1.0f / 30.0f, queue);
    EXPECT_TRUE(queue.isEmpty()) << "an event member of -1 is never enqueued, the re-send included";
    graph->deactivate(character.m_context);
    graph->removeReference();
}

// Each row clears the check that stopped the row before it, which pins the order: a child,
// synchronisation, a parametric blend, then the number of samples. Both kinds of generator must
// give the same reason in this part.
TEST(ZKSampleGeneratorTest, IsValidRefusesBadChildrenAndTooFewSamplesInOrder)
{
    auto* clip = new hkbClipGenerator();
    auto* blend = new hkbBlenderGenerator();
    blend->addChild(clip, 0.0f);
    struct Case
    {
        int flags;
        int samples;
        bool asChild;
        char const* turn;
        char const* position;
    };
    Case const cases[] = {
        {0, 16, false, "You must have at least one child generator.", "You must have at least one child generator."},
        {0, 16, true, "Children must be synched", "Children must be synched"},
        {hkbBlenderGenerator::FLAG_SYNC, 16, true, "Must be a parametric blend", "Must be a parametric blend"},
        {hkbBlenderGenerator::FLAG_SYNC | hkbBlenderGenerator::FLAG_PARAMETRIC_BLEND, 1, true,
         "You need at least two samples.", "You need at least two samples."},
        {hkbBlenderGenerator::FLAG_SYNC | hkbBlenderGenerator::FLAG_PARAMETRIC_BLEND, 0, true,
         "You need at least two samples.", "You need at least two samples."},
    };
    for (Case const& c : cases)
    {
        // Both generators refer to this one blend, so changing its flags sets up the two of them
        // at once.
        blend->m_flags = c.flags;
        ZKSampleGenerator turn;
        ZKSamplePositionGenerator position;
        turn.m_numSamples = position.m_numSamples = c.samples;
        if (c.asChild)
        {
            turn.m_generator.add(blend);
            position.m_generator.add(blend);
        }
        // Reset for each row so that a message left from the row before cannot satisfy the
        // comparison.
        char const* reason = nullptr;
        EXPECT_FALSE(turn.isValid(reason));
        EXPECT_STREQ(reason, c.turn);
        EXPECT_FALSE(position.isValid(reason));
        EXPECT_STREQ(reason, c.position);
    }
    ZKSampleGenerator2 turn;
    turn.m_generator.add(clip);
    char const* reason = nullptr;
    EXPECT_FALSE(turn.isValid(reason));
    EXPECT_STREQ(reason, "Child must be a blender");
    ZKSamplePositionGenerator position;
    position.m_generator.add(clip);
    EXPECT_FALSE(position.isValid(reason));
    EXPECT_STREQ(reason, "Child must be a blend node");
    // The child is still a bare clip, yet the reason changes, so the missing out-of-range
    // generator is reported ahead of the wrong kind of child.
    position.m_eventIfOutOfRange = 1;
    EXPECT_FALSE(position.isValid(reason));
    EXPECT_STREQ(reason, "you must specify a out of range clip or blend");
    ZKSamplePositionGenerator ofBlends;
    auto* outer = new hkbBlenderGenerator();
    // The outer blend has the right flags, which lets validation go on to its children; there it
    // finds a blend where a clip is needed.
    outer->m_flags = hkbBlenderGenerator::FLAG_SYNC | hkbBlenderGenerator::FLAG_PARAMETRIC_BLEND;
    outer->addChild(blend, 0.0f);
    ofBlends.m_generator.add(outer);
    EXPECT_FALSE(ofBlends.isValid(reason));
    EXPECT_STREQ(reason, "All Children of the Blend Node must be Clips");
    outer->removeReference();
    blend->removeReference();
    clip->removeReference();
}

namespace
{
// The leap graph with jumps that carry the animal 1 m and 3 m a one-second cycle, and a scramble for
// targets out of reach.
struct ZKSampleTestLeap
{
    // If the fixture gives no graph, the pointers stay null and the events -1; the tests check the
    // graph before using the rest.
    ZKSampleTestLeap()
        : graph(ZKSampleTestRead("AnimalLeap.xml"))
    {
        if (!graph)
            return;
        shortLeap.bind(static_cast<hkbClipGenerator*>(ZKSampleTestFind(*graph, "LeapShort")));
        longLeap.bind(static_cast<hkbClipGenerator*>(ZKSampleTestFind(*graph, "LeapLong")));
        scramble.bind(static_cast<hkbClipGenerator*>(ZKSampleTestFind(*graph, "Scramble")));
        leap = static_cast<ZKSamplePositionGenerator*>(ZKSampleTestFind(*graph, "Leap"));
        landed = graph->getData().findEvent("Landed");
        tooFar = graph->getData().findEvent("TooFar");
    }
    // Releases the graph while the test clips bound into it still exist, since members are
    // destroyed after this body.
    ~ZKSampleTestLeap()
    {
        if (graph)
            graph->removeReference();
    }
    // A copy would release the same graph reference a second time.
    ZKSampleTestLeap(ZKSampleTestLeap const&) = delete;
    ZKSampleTestLeap& operator=(ZKSampleTestLeap const&) = delete;

    NodesTestClip shortLeap{1.0f, 1.0f};
    NodesTestClip longLeap{1.0f, 3.0f};
    NodesTestClip scramble{1.0f, 0.5f};
    hkbBehaviorGraph* graph;
    ZKSamplePositionGenerator* leap = nullptr;
    hkInt32 landed = -1;
    hkInt32 tooFar = -1;
    NodesTestCharacter character;
};
} // namespace

TEST(ZKSamplePositionGeneratorTest, TheAnimalJumpsOntoTheRockStepAndLandsOnItsMark)
{
    ZKSampleTestLeap leap;
    ASSERT_NE(leap.graph, nullptr);
    // A rock step half a metre up, 2 m beyond the ribcage.
    ZKSampleTestSetTarget(*leap.graph, 0.0f, 0.5f, 3.0f);
    leap.graph->activate(leap.character.m_context);
    hkbBehaviorGraphData& data = leap.graph->getData();
    EXPECT_FLOAT_EQ(data.getVariableReal(data.findVariable("JumpBlend")), 0.5f) << "half the highest jump";
    ASSERT_EQ(leap.leap->m_samples.size(), 16u);
    EXPECT_NEAR(leap.leap->m_samples[15].z, 3.0f, 1e-4f);
    EXPECT_NEAR(leap.leap->m_currBlendWeight, 0.5f, 1e-3f);
    int landings = 0;
    int frame = 0;
    for (; frame < 60 && landings == 0; ++frame)
        landings += ZKSampleTestFrame(*leap.graph, leap.character, 1.0f / 30.0f, leap.landed);
    // With both events set the leap ends at its first cycle edge; the ribcage is then on the mark.
    EXPECT_EQ(landings, 1);
    // The counter is raised after the landing frame too, so it is the number of frames played: the
    // thirty steps of a one-second cycle and one more.
    EXPECT_EQ(frame, 31);
    // The pelvis has travelled 2 m, and the ribcage 1 m ahead of it stands at 3.
    EXPECT_NEAR(leap.character.m_worldFromModel.m_translation.z + 1.0f, 3.0f, 0.05f);
    leap.graph->deactivate(leap.character.m_context);
}

TEST(ZKSamplePositionGeneratorTest, TargetsOutOfReachScrambleOnceAndTargetsBehindAreDoneAtOnce)
{
    {
        ZKSampleTestLeap leap;
        ASSERT_NE(leap.graph, nullptr);
        // The target is 5 m from the ribcage and the longest jump covers 3 m, so the scramble clip
        // takes over from the blend.
        ZKSampleTestSetTarget(*leap.graph, 0.0f, 0.0f, 6.0f);
        leap.graph->activate(leap.character.m_context);
        EXPECT_TRUE(leap.leap->m_outOfRange);
        int tooFar = 0;
        for (int i = 0; i < 45; ++i)
            tooFar += ZKSampleTestFrame(*leap.graph, leap.character, 1.0f / 30.0f, leap.tooFar);
        EXPECT_EQ(tooFar, 1);
        EXPECT_TRUE(leap.graph->isActiveNode(ZKSampleTestFind(*leap.graph, "Scramble")));
        EXPECT_FALSE(leap.graph->isActiveNode(ZKSampleTestFind(*leap.graph, "LeapBlend")));
        // Of 45 frames 44 carry motion, at 0.5 m a second: about 0.73 m.
        EXPECT_NEAR(leap.character.m_worldFromModel.m_translation.z, 0.5f * 44.0f / 30.0f, 0.02f)
            << "the scramble plays from the second frame on";
        leap.graph->deactivate(leap.character.m_context);
    }
    ZKSampleTestLeap leap;
    ASSERT_NE(leap.graph, nullptr);
    // The previous graph and character are gone with their block, so this part starts from a new
    // pose.
    ZKSampleTestSetTarget(*leap.graph, 0.0f, 0.0f, -2.0f);
    leap.graph->activate(leap.character.m_context);
    EXPECT_TRUE(leap.leap->m_done) << "a target behind counts as reached";
    std::vector<int> sentAt;
    // Steps of 0.25 s make half a second two frames, which gives sends in frames 0, 2 and 4.
    for (int i = 0; i < 5; ++i)
        if (ZKSampleTestFrame(*leap.graph, leap.character, 0.25f, leap.landed))
            sentAt.push_back(i);
    EXPECT_EQ(sentAt, (std::vector<int>{0, 2, 4})) << "at once, then every half second";
    leap.graph->deactivate(leap.character.m_context);
}

TEST(ZKSamplePositionGeneratorTest, CollectingSamplesEachNameOnceAndGivesTheTakeoffPoint)
{
    ZKSampleTestLeap leap;
    ASSERT_NE(leap.graph, nullptr);
    // A second generator of the same name over the same blend, beside the first.
    auto* twin = new ZKSamplePositionGenerator();
    twin->setName("Leap");
    // Lookup and the adding of both generators come before the root is replaced, so neither is
    // lost from the graph in between.
    twin->m_generator.add(ZKSampleTestFind(*leap.graph, "LeapBlend"));
    auto* both = new hkbBlenderGenerator();
    both->addChild(leap.leap, 1.0f);
    both->addChild(twin, 1.0f);
    twin->removeReference();
    leap.graph->setRootGenerator(both);
    both->removeReference();

    std::vector<ZKSamplePositionGenerator*> list;
    ZKCollectAndSampleUtils::collectAndSample(leap.graph, leap.character.m_context, 2.0f, list);
    // Repeating the call with the same list must add nothing, as the name is already there. The
    // graph has not been activated, so collecting works on an idle graph.
    ZKCollectAndSampleUtils::collectAndSample(leap.graph, leap.character.m_context, 2.0f, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], leap.leap);
    EXPECT_TRUE(twin->m_samples.empty()) << "a generator of a name already listed is not sampled";
    hkVector4 reach;
    ASSERT_TRUE(list[0]->getMaxRange(reach));
    // The longest jump of 3 m times the scale of 2.
    EXPECT_NEAR(reach.z, 6.0f, 1e-4f) << "samples carry the scale";

    hkVector4 takeoff;
    // The direction has length 2 but counts only as a direction: the takeoff lies one full reach
    // of 6 m before the target, 10 - 6 = 4. Used as it stands it would give 10 - 12 = -2. The
    // height stays that of the target because the direction is level.
    ASSERT_TRUE(ZKCollectAndSampleUtils::getTakeoffPoint(list, "Leap", {0.0f, 0.5f, 10.0f, 0.0f},
                                                         {0.0f, 0.0f, 2.0f, 0.0f}, takeoff));
    EXPECT_NEAR(takeoff.z, 4.0f, 1e-4f);
    EXPECT_NEAR(takeoff.y, 0.5f, 1e-4f);
    // A name that is not in the list gives false, so callers have to test the result before using
    // the point.
    EXPECT_FALSE(ZKCollectAndSampleUtils::getTakeoffPoint(list, "Vault", {}, {0.0f, 0.0f, 1.0f, 0.0f}, takeoff));
}
