/*
 * Checks the transition effect both inside a state machine and by itself. The graph tests read a
 * walk graph from a fixture, bind clips of known pace and measure how far the root moves in each
 * frame, which shows the blend weight directly because Idle does not move. Other tests call the
 * effect or its generate helper with made-up inputs to check sync, end modes and root steering.
 * The fixture is loaded as text first, so that the last test can alter it and expect the reader to
 * reject it.
 */
#include "animation/nodes/ZKBlendingTransitionEffect.h"
#include "NodesTestCharacter.h"
#include "NodesTestClip.h"
#include "animation/nodes/ZKBlendingTransitionEffectUtils.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorGraphReader.h"
#include "behaviour/hkbClipGenerator.h"
#include "behaviour/hkbStateMachine.h"
#include "behaviour/hkbUtils.h"
#include "physkit/hkError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Read in binary mode, so the text reaches the reader unchanged and the edits in the last test
// match it byte for byte.
std::string ZKBlendingTestText()
{
    std::ifstream in(std::string(ZK_BEHAVIOUR_FIXTURES) + "/AnimalWalkBlend.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns null when the file is rejected; otherwise the caller owns a reference to the graph.
hkbBehaviorGraph* ZKBlendingTestRead(std::string const& text)
{
    ZKGraphNodeClasses::registerClasses();
    return hkbBehaviorGraphReader::read(text.data(), text.size(), "AnimalWalkBlend.xml");
}

// Returns the first match in leaf-first order, or null when no node has the name.
hkbGenerator* ZKBlendingTestFind(hkbBehaviorGraph const& graph, char const* name)
{
    std::vector<hkbGenerator*> nodes;
    hkbUtils::collectNodesLeafFirst(graph.getRootGenerator(), 0, nodes);
    for (hkbGenerator* node : nodes)
        if (node->getName() == name)
            return node;
    return nullptr;
}

// The walk graph on a test character: Idle stands still, Walk carries the animal 1 m a second, both in
// one-second cycles; frame returns how far the animal went.
struct ZKBlendingTestGraph
{
    // Takes over the caller's reference to the graph. The clips are bound before activation, so
    // the generators have their controls when the machine enters its first state.
    explicit ZKBlendingTestGraph(hkbBehaviorGraph* read) : graph(read)
    {
        idle.bind(static_cast<hkbClipGenerator*>(ZKBlendingTestFind(*graph, "Idle")));
        walk.bind(static_cast<hkbClipGenerator*>(ZKBlendingTestFind(*graph, "Walk")));
        machine = static_cast<hkbStateMachine*>(graph->getRootGenerator());
        graph->activate(character.m_context);
    }
    ~ZKBlendingTestGraph()
    {
        // The graph has to go while the character and the clips, which are members, are still
        // there.
        graph->deactivate(character.m_context);
        graph->removeReference();
    }

    hkReal frame(hkReal dt, char const* event = nullptr)
    {
        // The event is handled before the update, so the transition it starts already advances in
        // this frame.
        if (event)
            graph->handleEvent(character.m_context, hkbEvent(graph->getData().findEvent(event)));
        hkbEventQueue queue;
        graph->update(character.m_context, dt, queue);
        hkbGeneratorOutput output = character.makeOutput();
        graph->generate(character.m_context, output);
        // The distance has to be taken before the character's placement is overwritten on the next
        // line.
        hkReal const moved =
            output.getWorldFromModel().m_translation.z - character.m_worldFromModel.m_translation.z;
        character.m_worldFromModel = output.getWorldFromModel();
        return moved;
    }

    // The effect of the running transition, so call it while the machine has one.
    ZKBlendingTransitionEffect* effect() const
    {
        return static_cast<ZKBlendingTransitionEffect*>(machine->getActiveTransition().m_transitionEffect);
    }

    NodesTestClip idle{1.0f, 0.0f};
    NodesTestClip walk{1.0f, 1.0f};
    NodesTestCharacter character;
    hkbBehaviorGraph* graph;
    hkbStateMachine* machine = nullptr;
};
} // namespace

TEST(ZKBlendingTransitionEffectTest, IdleBlendsIntoWalkOverTheDurationInStepAndThenWalks)
{
    // Runs once on the graph as read and once on a clone, which must give the same motion.
    for (bool cloned : {false, true})
    {
        hkbBehaviorGraph* read = ZKBlendingTestRead(ZKBlendingTestText());
        ASSERT_NE(read, nullptr);
        hkbBehaviorGraph* graph = cloned ? read->clone(true, false) : read;
        // The original is released before the clone is used, so the clone must not depend on it
        // staying alive.
        if (cloned)
            read->removeReference();
        ZKBlendingTestGraph g(graph);
        g.frame(0.125f);
        // A linear blend over 0.5 s: a quarter more of the walk's pace each frame.
        hkReal const expected[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
        for (int i = 0; i < 5; ++i)
        {
            hkReal const moved = g.frame(0.125f, i == 0 ? "ToWalk" : nullptr);
            // In the first frame 0.125 s of the 0.5 s have passed, so the weight is 0.25 and the
            // animal moves 0.125 * 0.25 = 0.031 m.
            EXPECT_NEAR(moved, 0.125f * expected[i], 1e-4f)
                << "frame " << i << (cloned ? " of the clone" : "");
            if (i == 0)
            {
                ASSERT_NE(g.effect(), nullptr);
                EXPECT_EQ(g.effect()->m_isClone, cloned);
                EXPECT_EQ(g.effect()->m_eventMode, hkbTransitionEffect::EVENT_MODE_IGNORE_FROM_GENERATOR)
                    << "a character's copy keeps the file's event mode";
                // Both generators count as active children while the blend runs.
                EXPECT_EQ(g.effect()->getNumChildren(hkbGenerator::FLAG_ACTIVE_ONLY), 2);
                EXPECT_NEAR(g.effect()->getSyncInfo().m_baseFrequency, 1.0f, 1e-5f)
                    << "both cycles of one second";
                EXPECT_TRUE(g.effect()->getSyncInfo().m_isCyclic);
            }
        }
        EXPECT_FALSE(g.machine->isTransitionActive());
        EXPECT_EQ(g.machine->getCurrentStateId(), 1);
    }
}

TEST(ZKBlendingTransitionEffectTest, SelfTransitionsAndTransitionsOfNoDurationAreDoneAfterOneUpdate)
{
    ZKBlendingTestGraph g(ZKBlendingTestRead(ZKBlendingTestText()));
    g.frame(0.125f, "ToWalk");
    // The frame with the event and these five make 0.75 s, enough to finish the 0.5 s blend and
    // let the machine drop the transition.
    for (int i = 0; i < 5; ++i)
        g.frame(0.125f);
    ASSERT_FALSE(g.machine->isTransitionActive());

    // Walk to Walk: one child, its output as it is, done after the first update.
    EXPECT_NEAR(g.frame(0.125f, "Again"), 0.125f, 1e-4f);
    ASSERT_TRUE(g.machine->isTransitionActive());
    EXPECT_EQ(g.effect()->getNumChildren(hkbGenerator::FLAG_ACTIVE_ONLY), 1);
    // The effect is done in this frame, but the machine still holds it and lets go at its next
    // update. That is why the transition is checked as active first and as gone one frame later.
    EXPECT_TRUE(g.effect()->isDone());
    g.frame(0.125f);
    EXPECT_FALSE(g.machine->isTransitionActive());

    // Walk to Idle in no time: the first frame has weight 0 (all walk), then it is done.
    EXPECT_NEAR(g.frame(0.125f, "ToIdle"), 0.125f, 1e-4f);
    EXPECT_TRUE(g.effect()->isDone());
    // Idle has taken over completely, so the animal no longer moves.
    EXPECT_NEAR(g.frame(0.125f), 0.0f, 1e-4f);
    EXPECT_FALSE(g.machine->isTransitionActive());
    EXPECT_EQ(g.machine->getCurrentStateId(), 0);
}

TEST(ZKBlendingTransitionEffectTest, AnUnsyncedToGeneratorStartsAtItsFractionOfItsCycle)
{
    ZKBlendingTestGraph g(ZKBlendingTestRead(ZKBlendingTestText()));
    // State 0 is Idle and its first transition leads to Walk. The effect is changed on the graph
    // itself, before the event that uses it.
    auto* effect = static_cast<ZKBlendingTransitionEffect*>(g.machine->getStates()[0].m_transitions[0].m_transition);
    // Without the sync flag the walk is free to start at its own fraction instead of following the
    // idle's cycle.
    effect->m_flags = ZKBlendingTransitionEffect::FLAG_NONE;
    effect->m_toGeneratorStartTimeFraction = 0.5f;
    // A walk cycle of two seconds starts one second in.
    NodesTestClip longWalk(2.0f, 2.0f);
    auto* walk = static_cast<hkbClipGenerator*>(ZKBlendingTestFind(*g.graph, "Walk"));
    // This replaces the one-second clip bound by the constructor, so that a fraction and a time in
    // seconds give different numbers.
    longWalk.bind(walk);
    g.frame(0.125f);
    g.frame(0.125f, "ToWalk");
    // Half of two seconds, plus the 0.125 s of the frame that started the transition.
    EXPECT_NEAR(walk->getLocalTime(), 1.0f + 0.125f, 1e-4f);
}

TEST(ZKBlendingTransitionEffectTest, SyncingAPairWithoutCyclesGivesTheEmptySyncInfo)
{
    NodesTestCharacter character;
    // A clip of zero duration has no cycle to sync to, and one such partner is enough to make the
    // pair unsyncable.
    NodesTestClip still(0.0f, 0.0f), walk(1.0f, 1.0f);
    hkbClipGenerator from;
    hkbClipGenerator to;
    still.bind(&from);
    walk.bind(&to);
    // The effect reads the sync info of its two generators, so theirs is updated first.
    for (hkbClipGenerator* clip : {&from, &to})
    {
        clip->activate(character.m_context);
        clip->updateSync(character.m_context);
    }
    ZKBlendingTransitionEffect effect(0.5f, ZKBlendingTransitionEffect::FLAG_SYNC,
                                      ZKBlendingTransitionEffect::END_MODE_NONE);
    effect.setFromGenerator(&from);
    effect.setToGenerator(&to);
    effect.activate(character.m_context);
    effect.updateSync(character.m_context);
    EXPECT_FALSE(effect.isSyncable());
    EXPECT_EQ(effect.getSyncInfo().m_baseFrequency, 0.0f);
    // The empty info has a speed of 1, not 0, unlike its other numbers.
    EXPECT_EQ(effect.getSyncInfo().m_playbackSpeed, 1.0f);
    EXPECT_EQ(effect.getSyncInfo().m_localTime, 0.0f);
    EXPECT_FALSE(effect.getSyncInfo().m_isCyclic);
    // No update has run yet, so the whole duration is left although syncing failed.
    EXPECT_NEAR(effect.m_timeRemaining, 0.5f, 1e-6f);

    // End modes tie the remaining time to the from-generator's cycle.
    struct Case
    {
        hkInt8 mode;
        hkReal frequency, localTime, remaining;
    } const cases[] = {
        {ZKBlendingTransitionEffect::END_MODE_NONE, 1.0f, 0.2f, 0.5f},
        {ZKBlendingTransitionEffect::END_MODE_TRANSITION_UNTIL_END_OF_FROM_GENERATOR, 1.0f, 0.2f, 0.8f},
        {ZKBlendingTransitionEffect::END_MODE_TRANSITION_UNTIL_END_OF_FROM_GENERATOR, 0.0f, 0.2f, 0.0f},
        {ZKBlendingTransitionEffect::END_MODE_CAP_DURATION_AT_END_OF_FROM_GENERATOR, 1.0f, 0.7f, 0.3f},
        {ZKBlendingTransitionEffect::END_MODE_CAP_DURATION_AT_END_OF_FROM_GENERATOR, 1.0f, 0.2f, 0.5f},
    };
    for (Case const& c : cases)
    {
        effect.m_endMode = c.mode;
        hkbGeneratorSyncInfo info;
        info.m_baseFrequency = c.frequency;
        info.m_localTime = c.localTime;
        // At frequency 1 a local time of 0.2 leaves 0.8 s of the cycle. The until-end mode takes
        // that even though it exceeds the 0.5 s duration, while the cap mode takes the smaller of
        // the two: 0.5 at 0.2, but 0.3 at 0.7. Frequency 0 means there is no cycle end to wait
        // for, so nothing remains.
        effect.updateTimeRemaining(0.5f, info);
        // The mode is an 8-bit integer, which a stream could print as a character, hence the cast
        // to int.
        EXPECT_NEAR(effect.m_timeRemaining, c.remaining, 1e-5f) << int(c.mode) << " " << c.localTime;
    }
}

TEST(ZKBlendingTransitionEffectTest, TheRootTurnsAboutTheVerticalAndMovesHorizontallyTowardItsEnd)
{
    NodesTestCharacter character;
    ZKBlendingTransitionEffectGenerateSetup setup;
    setup.m_interpolateDirection = true;
    setup.m_interpolatePosition = true;
    setup.m_startDirectionWS = {0.0f, 0.0f, 1.0f, 0.0f};
    setup.m_endDirectionWS = {1.0f, 0.0f, 0.0f, 0.0f};
    setup.m_startPositionWS = {0.0f, 0.0f, 1.0f, 0.0f};
    setup.m_endPositionWS = {2.0f, 0.0f, 3.0f, 0.0f};
    struct Case
    {
        // Halfway the heading is 45 degrees and the ribcage is midway between (0, 1) and (2, 3) in
        // x and z.
        hkReal weight, headingDegrees, ribcageX, ribcageZ;
    } const cases[] = {{0.0f, 0.0f, 0.0f, 1.0f}, {0.5f, 45.0f, 1.0f, 2.0f}, {1.0f, 90.0f, 2.0f, 3.0f}};
    for (Case const& c : cases)
    {
        setup.m_weight = c.weight;
        // Both outputs hold the same pose and placement, so blending them changes nothing and the
        // movement in the result comes from the setup.
        hkbGeneratorOutput from = character.makeOutput();
        hkbGeneratorOutput to = character.makeOutput();
        from.setTrackWeight(hkbGeneratorOutput::TRACK_WORLD_FROM_MODEL, 1.0f);
        to.setTrackWeight(hkbGeneratorOutput::TRACK_WORLD_FROM_MODEL, 1.0f);
        // The height is 0.3 while the setup's positions are at 0, so a result that took its height
        // from the setup would show.
        from.getWorldFromModel().m_translation.y = 0.3f;
        to.getWorldFromModel().m_translation.y = 0.3f;
        hkbGeneratorOutput const* children[] = {&to, &from};
        hkbGeneratorOutput output(NodesTestCharacter::kBones);
        ZKBlendingTransitionEffectUtils::generateInternal(setup, character.m_context, children, output, 2);
        hkQsTransform const& world = output.getWorldFromModel();
        hkVector4 const forward = world.m_rotation.rotate({0.0f, 0.0f, 1.0f, 0.0f});
        hkVector4 const up = world.m_rotation.rotate({0.0f, 1.0f, 0.0f, 0.0f});
        EXPECT_NEAR(std::atan2(forward.x, forward.z) * 57.29578f, c.headingDegrees, 0.1f) << c.weight;
        EXPECT_NEAR(up.y, 1.0f, 1e-5f) << c.weight << ": about the vertical only";
        // The ribcage (1 m ahead of the pelvis) goes to the weighted point; the height stays.
        hkVector4 const ribcage = world.transformPosition({0.0f, 0.0f, 1.0f, 0.0f});
        EXPECT_NEAR(ribcage.x, c.ribcageX, 1e-3f) << c.weight;
        EXPECT_NEAR(ribcage.z, c.ribcageZ, 1e-3f) << c.weight;
        EXPECT_NEAR(world.m_translation.y, 0.3f, 1e-5f) << c.weight;
    }
}

TEST(ZKBlendingTransitionEffectTest, OppositeDirectionsAreNudgedApartAndFilesNameTheEffectsOnly)
{
    NodesTestCharacter character;
    ZKBlendingTransitionEffect effect(0.5f, 0, 0);
    // Straight against the character's +z heading, where a turn to either side would be equally
    // long. The small x added to the start direction settles the side.
    effect.m_endDirectionWS = {0.0f, 0.0f, -1.0f, 0.0f};
    effect.activate(character.m_context);
    EXPECT_NEAR(effect.m_startDirectionWS.x, 0.05f, 1e-6f) << "x is the smaller component";
    EXPECT_NEAR(effect.m_startDirectionWS.z, 1.0f, 1e-6f);
    EXPECT_NEAR(effect.m_cachedStartPositionWS.z, 1.0f, 1e-5f) << "the ribcage, on the ground";

    std::vector<std::string> reports;
    // The handler is a plain function pointer and its lambda cannot capture, so the list of
    // reports travels through the context pointer.
    hkError::setHandler([](void* context, int, char const* message)
                        { static_cast<std::vector<std::string>*>(context)->push_back(message); },
                        &reports);
    std::string text = ZKBlendingTestText();
    // The lengths, 19 here and 11 below, are those of the strings searched for. If a string were
    // no longer in the fixture, replace would throw, so the test cannot pass on unaltered text.
    text.replace(text.find("effect=\"walkToIdle\""), 19, "effect=\"idle\"");
    EXPECT_EQ(ZKBlendingTestRead(text), nullptr);
    std::string v1 = ZKBlendingTestText();
    v1.replace(v1.find("version=\"2\""), 11, "version=\"1\"");
    EXPECT_EQ(ZKBlendingTestRead(v1), nullptr);
    // The handler points at a local list, so it is removed before that list goes out of scope.
    hkError::setHandler(nullptr, nullptr);
    // One report for each rejected file; fewer would make the indexing below invalid, so the test
    // stops here.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("which is no transition effect"), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find("needs a file of version 2"), std::string::npos) << reports[1];
}
