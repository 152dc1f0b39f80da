/*
 * Checks how the generator chooses among clips by trying each from where the character stands and
 * scoring the outcome. The first test runs a whole stop graph: activation makes the choice, the
 * frames play it, and events taken from the queue are handed back to the graph so that its state
 * machine can move on. The others call the picking, scoring and validity methods directly. Clips
 * have to be bound before a pick, as the choice depends on their length and movement.
 */
#include "NodesTestCharacter.h"
#include "NodesTestClip.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKPickBestGenerator.h"
#include "animation/nodes/ZKSpeedMatchingModifier.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorGraphReader.h"
#include "behaviour/hkbModifierGenerator.h"
#include "behaviour/hkbStateMachine.h"
#include "behaviour/hkbUtils.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
hkbBehaviorGraph* ZKPickBestTestRead(char const* file)
{
    std::ifstream in(std::string(ZK_BEHAVIOUR_FIXTURES) + "/" + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ZKGraphNodeClasses::registerClasses();
    std::string const s = text.str();
    return hkbBehaviorGraphReader::read(s.data(), s.size(), file);
}

hkbGenerator* ZKPickBestTestFind(hkbBehaviorGraph const& graph, char const* name)
{
    // Gives the first node of that name in leaf-first order, or null when none has it. The callers
    // cast and use the result straight away, so the names they pass have to agree with the
    // fixture.
    std::vector<hkbGenerator*> nodes;
    hkbUtils::collectNodesLeafFirst(graph.getRootGenerator(), 0, nodes);
    for (hkbGenerator* node : nodes)
        if (node->getName() == name)
            return node;
    return nullptr;
}
} // namespace

TEST(ZKPickBestGeneratorTest, TheAnimalChoosesTheStopThatEndsOnItsMarkAndStaysThere)
{
    hkbBehaviorGraph* graph = ZKPickBestTestRead("AnimalStop.xml");
    ASSERT_NE(graph, nullptr);
    // Stops that carry the animal 1, 3 and 6 m in one second; the mark lies 4 m ahead.
    NodesTestClip shortStop(1.0f, 1.0f), midStop(1.0f, 3.0f), longStop(1.0f, 6.0f);
    shortStop.bind(static_cast<hkbClipGenerator*>(ZKPickBestTestFind(*graph, "StopShort")));
    midStop.bind(static_cast<hkbClipGenerator*>(ZKPickBestTestFind(*graph, "StopMid")));
    longStop.bind(static_cast<hkbClipGenerator*>(ZKPickBestTestFind(*graph, "StopLong")));
    NodesTestClip stand(1.0f, 0.0f);
    stand.bind(static_cast<hkbClipGenerator*>(ZKPickBestTestFind(*graph, "Stand")));
    auto* stop = static_cast<ZKPickBestGenerator*>(ZKPickBestTestFind(*graph, "Stop"));
    auto* arrival = static_cast<hkbStateMachine*>(ZKPickBestTestFind(*graph, "Arrival"));
    auto const* speed = static_cast<ZKSpeedMatchingModifier const*>(
        static_cast<hkbModifierGenerator*>(graph->getRootGenerator())->getModifier());
    NodesTestCharacter character;
    hkbEventQueue queue;
    hkInt32 const stopped = graph->getData().findEvent("Stopped");

    // Activation already picks. The three stops end 3 m short of the mark at 4 m, 1 m short of it
    // and 2 m beyond it.
    graph->activate(character.m_context);
    EXPECT_EQ(stop->m_selectedGeneratorIndex, 1) << "the 3 m stop ends within the acceptable metre";
    EXPECT_FALSE(stop->m_done) << "never done right after activation";
    int stoppedEvents = 0;
    hkReal measured = 0.0f;
    // 90 frames are three seconds, three times the length of the stop, which leaves time for the
    // done event and the change of state. Frame 15 lies about half way through the stop, where the
    // speed is steady.
    for (int frame = 0; frame < 90; ++frame)
    {
        graph->update(character.m_context, 1.0f / 30.0f, queue);
        hkbGeneratorOutput output = character.makeOutput();
        graph->generate(character.m_context, output);
        character.m_worldFromModel = output.getWorldFromModel();
        if (frame == 15)
            measured = speed->m_offsetPerSecondMS.z;
        for (hkbEvent event; queue.dequeue(event);)
        {
            stoppedEvents += event.getId() == stopped;
            // Handing the event back lets the state machine reach state 1; without this the event
            // would only be counted.
            graph->handleEvent(character.m_context, event);
        }
    }
    EXPECT_NEAR(measured, 3.0f, 1e-3f) << "the speed matcher measures the clip's own speed";
    // After one second the animal stands 1 m short: as good as any clip would make it (equal scores), so
    // the stop is done, says so once, and the animal stands where the stop brought it.
    EXPECT_TRUE(stop->m_done);
    EXPECT_EQ(stoppedEvents, 1);
    EXPECT_EQ(arrival->getCurrentStateId(), 1);
    EXPECT_NEAR(character.m_worldFromModel.m_translation.z, 3.0f, 1e-3f);
    EXPECT_NEAR(speed->m_offsetPerSecondMS.z, 0.0f, 1e-4f);
    graph->deactivate(character.m_context);
    graph->removeReference();
}

TEST(ZKPickBestGeneratorTest, ScoresTiesPathSegmentsAndDirectionsGivenAsPoints)
{
    NodesTestCharacter character;
    NodesTestClip ahead(1.0f, 2.0f), aheadToo(1.0f, 2.0f), right(1.0f, 2.0f, 60.0f), still(0.0f, 0.0f);
    auto* pick = new ZKPickBestGenerator();
    std::vector<hkbClipGenerator*> generators;
    for (NodesTestClip const* clip : {&ahead, &aheadToo, &right, &still})
    {
        generators.push_back(new hkbClipGenerator());
        clip->bind(generators.back());
        pick->m_generators.add(generators.back());
        // The list keeps its own reference, so once the test gives up its share the children live
        // and die with `pick`.
        generators.back()->removeReference();
    }
    pick->m_eventWhenDone = 0;

    // Equal ends: the earlier child wins; the character stands where it was after each trial.
    pick->m_targetPosition = {0.0f, 0.0f, 2.0f, 0.0f};
    character.m_worldFromModel.m_translation = {0.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_FALSE(pick->pickBest(character.m_context));
    EXPECT_EQ(pick->m_selectedGeneratorIndex, 0);
    EXPECT_EQ(character.m_worldFromModel.m_translation.z, 0.0f);
    EXPECT_EQ(pick->m_duration, 1.0f);

    // Standing on the mark scores as well as the best end: done.
    character.m_worldFromModel.m_translation = {0.0f, 0.0f, 2.0f, 0.0f};
    EXPECT_TRUE(pick->pickBest(character.m_context));
    // A clip of no length ends where it starts.
    pick->m_targetPosition = {0.0f, 0.0f, 0.0f, 0.0f};
    character.m_worldFromModel.m_translation = {0.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_TRUE(pick->pickBest(character.m_context));
    EXPECT_EQ(pick->m_selectedGeneratorIndex, 3);
    EXPECT_EQ(pick->m_duration, 0.0f);

    // The path-segment measure (acceptable distance 0) judges the straight path and is never done.
    pick->m_acceptableErrDist = 0.0f;
    character.m_worldFromModel.m_translation = {0.0f, 0.0f, 0.0f, 0.0f};
    pick->m_targetPosition = {0.0f, 0.0f, 1.0f, 0.0f};
    EXPECT_FALSE(pick->pickBest(character.m_context));
    EXPECT_EQ(pick->m_selectedGeneratorIndex, 0) << "a path through the mark: distance 0";

    // A direction longer than 1.001 is a point to face; the member reads as given afterwards. Facing
    // (3, 0, 4) from the ribcage 1 m ahead means turning 45 degrees toward +x: the clip that turns 60 degrees comes
    // nearer than the straight ones.
    pick->m_acceptableErrDist = 1.0f;
    // Only the facing counts now: the turning clip ends 15 degrees away from the 45 wanted, the
    // straight ones 45 degrees away.
    pick->m_scorePosition = false;
    pick->m_scoreDirection = true;
    pick->m_targetDirection = {3.0f, 0.0f, 4.0f, 0.0f};
    pick->pickBest(character.m_context);
    EXPECT_EQ(pick->m_selectedGeneratorIndex, 2);
    EXPECT_EQ(pick->m_targetDirection.x, 3.0f);
    EXPECT_EQ(pick->m_targetDirection.z, 4.0f);
    pick->removeReference();
}

TEST(ZKPickBestGeneratorTest, ErrorScoresStayWithinTheirBoundsAtTheLimits)
{
    struct Case
    {
        hkReal error, acceptable, max, score;
    };
    // The score falls in a straight line from 1 at the acceptable error to a floor of 0.001 at the
    // maximum: 1 - (50.5 - 1) / (100 - 1) = 0.5. Reaching the maximum outweighs being acceptable,
    // so 5 within 5..5 scores 0.001. NaN makes every ordered comparison false and still has to end
    // at the floor.
    Case const cases[] = {
        {0.5f, 1.0f, 100.0f, 1.0f},      {1.0f, 1.0f, 100.0f, 1.0f},
        {50.5f, 1.0f, 100.0f, 0.5f},     {101.0f, 1.0f, 100.0f, 0.001f},
        {5.0f, 5.0f, 5.0f, 0.001f},      {FLT_MAX, FLT_MAX, FLT_MAX, 0.001f},
        {NAN, 1.0f, 100.0f, 0.001f},
    };
    for (Case const& c : cases)
        EXPECT_FLOAT_EQ(ZKPickBestGenerator::scoreError(c.error, c.acceptable, c.max), c.score)
            << c.error << " within " << c.acceptable << ".." << c.max;
}

TEST(ZKPickBestGeneratorTest, IsValidNamesTheFirstMissingSettingInOrder)
{
    NodesTestClip clip(1.0f, 1.0f);
    auto* pick = new ZKPickBestGenerator();
    // The reason is not cleared between the calls, but each failing call expects a different text
    // from the one before, so a stale message cannot pass.
    char const* reason = nullptr;
    EXPECT_FALSE(pick->isValid(reason));
    EXPECT_STREQ(reason, "You must have at least one child generator.");
    auto* notAClip = new ZKPickBestGenerator();
    pick->m_generators.add(notAClip);
    notAClip->removeReference();
    EXPECT_FALSE(pick->isValid(reason));
    EXPECT_STREQ(reason, "Child must be a clip generator");
    pick->removeReference();

    pick = new ZKPickBestGenerator();
    // 128 is one above the limit. The clips stay unbound, since this check needs no animation.
    for (int i = 0; i < 128; ++i)
    {
        auto* child = new hkbClipGenerator();
        pick->m_generators.add(child);
        child->removeReference();
    }
    EXPECT_FALSE(pick->isValid(reason)) << "the selected index is 8 bits";
    EXPECT_STREQ(reason, "You can have at most 127 child generators.");
    pick->removeReference();

    pick = new ZKPickBestGenerator();
    auto* child = new hkbClipGenerator();
    pick->m_generators.add(child);
    child->removeReference();
    // With one child only index 0 is in range. The event is not set yet either, so this message
    // shows that the range is checked first.
    pick->m_selectedGeneratorIndex = 1;
    EXPECT_FALSE(pick->isValid(reason));
    EXPECT_STREQ(reason, "The selected generator is out of range.");
    pick->m_selectedGeneratorIndex = 0;
    EXPECT_FALSE(pick->isValid(reason));
    EXPECT_STREQ(reason, "You must choose a valid event to send when done");
    pick->m_eventWhenDone = 2;
    EXPECT_TRUE(pick->isValid(reason));
    pick->removeReference();
}
