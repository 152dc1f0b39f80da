/*
 * Checks two graph modifiers on a test character against hand-worked numbers. The jump tests read
 * a whole graph from a fixture, set its target variables, activate and update it, and read blend
 * and direction back from the variables. The speed tests drive a bare modifier through a frame
 * helper that puts each frame's placement back into the character, so the next frame measures from
 * there.
 */
#include "NodesTestCharacter.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKJumpModifier.h"
#include "animation/nodes/ZKSpeedMatchingModifier.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorGraphReader.h"
#include "behaviour/hkbEvent.h"
#include "behaviour/hkbModifierGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
hkbBehaviorGraph* ZKJumpAndSpeedTestReadJump()
{
    // Binary mode keeps the bytes as stored. The node classes are registered on each call, so
    // registering must bear being repeated.
    std::ifstream in(std::string(ZK_BEHAVIOUR_FIXTURES) + "/AnimalJump.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ZKGraphNodeClasses::registerClasses();
    std::string const s = text.str();
    return hkbBehaviorGraphReader::read(s.data(), s.size(), "AnimalJump.xml");
}
} // namespace

TEST(ZKJumpModifierTest, TheJumpBlendAndDirectionReachTheGraphVariables)
{
    struct Case
    {
        char const* what;
        hkVector4 target;
        hkReal scale, minHeight, maxHeight;
        hkReal blend, dirX, dirZ;
    };
    // The blend is the target's height without its sign, divided by the character's scale, placed
    // between the lowest and highest jump and capped at 1. At half size 0.5 / 0.5 = 1; a height of
    // 1 between 0 and 2 gives 0.5. The direction is the horizontal part normalised: (3, 4) / 5 =
    // (0.6, 0.8).
    Case const cases[] = {
        {"0.5 up, scale 1", {3.0f, 0.5f, 4.0f, 0.0f}, 1.0f, 0.0f, 1.0f, 0.5f, 0.6f, 0.8f},
        {"2 up: the highest", {0.0f, 2.0f, 5.0f, 0.0f}, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f},
        {"0.5 up at half size", {-5.0f, 0.5f, 0.0f, 0.0f}, 0.5f, 0.0f, 1.0f, 1.0f, -1.0f, 0.0f},
        {"0.5 down counts as up", {3.0f, -0.5f, 4.0f, 0.0f}, 1.0f, 0.0f, 1.0f, 0.5f, 0.6f, 0.8f},
        {"straight above: own forward", {0.01f, 1.0f, 0.02f, 0.0f}, 1.0f, 0.0f, 2.0f, 0.5f, 0.0f, 1.0f},
        {"equal heights: no range", {3.0f, 0.5f, 4.0f, 0.0f}, 1.0f, 0.5f, 0.5f, 0.0f, 0.6f, 0.8f},
        {"scale 0 counts as 1", {3.0f, 0.5f, 4.0f, 0.0f}, 0.0f, 0.0f, 1.0f, 0.5f, 0.6f, 0.8f},
    };
    for (Case const& c : cases)
    {
        hkbBehaviorGraph* graph = ZKJumpAndSpeedTestReadJump();
        ASSERT_NE(graph, nullptr);
        // The casts are unchecked: the fixture's root has to stay a modifier generator that holds
        // the jump modifier.
        auto* jump = static_cast<ZKJumpModifier*>(static_cast<hkbModifierGenerator*>(graph->getRootGenerator())->getModifier());
        jump->m_minJumpHeight = c.minHeight;
        jump->m_maxJumpHeight = c.maxHeight;
        NodesTestCharacter character;
        character.m_pose[0].m_scale = {c.scale, c.scale, c.scale, 0.0f};
        hkbBehaviorGraphData& data = graph->getData();
        // The target goes in before activation, because the values are taken then and held until a
        // reset.
        data.setVariableReal(data.findVariable("JumpX"), c.target.x);
        data.setVariableReal(data.findVariable("JumpY"), c.target.y);
        data.setVariableReal(data.findVariable("JumpZ"), c.target.z);
        graph->activate(character.m_context);
        hkbEventQueue queue;
        graph->update(character.m_context, 1.0f / 30.0f, queue);
        EXPECT_NEAR(data.getVariableReal(data.findVariable("JumpBlend")), c.blend, 1e-5f) << c.what;
        EXPECT_NEAR(data.getVariableReal(data.findVariable("JumpDirX")), c.dirX, 1e-5f) << c.what;
        EXPECT_NEAR(data.getVariableReal(data.findVariable("JumpDirZ")), c.dirZ, 1e-5f) << c.what;
        EXPECT_FALSE(std::isnan(jump->m_jumpBlendValue)) << c.what;
        graph->deactivate(character.m_context);
        graph->removeReference();
    }
}

TEST(ZKJumpModifierTest, TheValuesHoldUntilTheResetEventAndTheLandingDirectionIsNormalisedInPlace)
{
    hkbBehaviorGraph* graph = ZKJumpAndSpeedTestReadJump();
    ASSERT_NE(graph, nullptr);
    auto* jump = static_cast<ZKJumpModifier*>(static_cast<hkbModifierGenerator*>(graph->getRootGenerator())->getModifier());
    NodesTestCharacter character;
    hkbBehaviorGraphData& data = graph->getData();
    hkbEventQueue queue;
    data.setVariableReal(data.findVariable("JumpY"), 0.5f);
    graph->activate(character.m_context);
    // Changed after activation but before the first update, which shows that activation alone
    // fixes the blend.
    data.setVariableReal(data.findVariable("JumpY"), 0.25f);
    graph->update(character.m_context, 1.0f / 30.0f, queue);
    EXPECT_FLOAT_EQ(data.getVariableReal(data.findVariable("JumpBlend")), 0.5f) << "the target moved; the jump holds";
    queue.enqueue(data.findEvent("ResetJump"));
    // Two updates run before the check, so the event can be handled and the new blend can reach
    // the variable.
    graph->update(character.m_context, 1.0f / 30.0f, queue);
    graph->update(character.m_context, 1.0f / 30.0f, queue);
    EXPECT_FLOAT_EQ(data.getVariableReal(data.findVariable("JumpBlend")), 0.25f);

    jump->m_useLandingDirection = true;
    jump->m_directionAfterLandingWS = {0.0f, 0.0f, 2.0f, 0.0f};
    // Activating the modifier directly works the values out again. The direction (0, 0, 2) becomes
    // (0, 0, 1), and the blend direction is taken from it instead of from the target.
    jump->activate(character.m_context);
    EXPECT_FLOAT_EQ(jump->m_directionAfterLandingWS.z, 1.0f);
    EXPECT_FLOAT_EQ(jump->m_jumpBlendTransitionDirX, 0.0f);
    EXPECT_FLOAT_EQ(jump->m_jumpBlendTransitionDirZ, 1.0f);
    graph->deactivate(character.m_context);
    graph->removeReference();
}

namespace
{
// One frame of a speed matcher over a clip that moves the character `moved` metres forward.
void ZKJumpAndSpeedTestFrame(ZKSpeedMatchingModifier& speed, NodesTestCharacter& character, hkReal dt, hkReal moved,
                             hkbEventQueue& queue)
{
    // The update hands over the step before modify measures the speed with it: 0.3 m in 0.1 s is 3
    // m/s.
    speed.updateWithQueue(character.m_context, dt, queue);
    hkbGeneratorOutput output = character.makeOutput();
    output.getWorldFromModel().m_translation.z += moved;
    speed.modify(character.m_context, output);
    character.m_worldFromModel = output.getWorldFromModel();
}
} // namespace

TEST(ZKSpeedMatchingModifierTest, CoastingOnLevelGroundDragsTheMatchedSpeedDownAndSaysSoOnce)
{
    NodesTestCharacter character;
    ZKSpeedMatchingModifier speed;
    speed.m_startPlayingEventId = 1;
    speed.m_belowThresholdEventId = 2;
    hkbEventQueue queue;
    hkReal const dt = 0.1f;
    speed.activate(character.m_context);
    ZKJumpAndSpeedTestFrame(speed, character, dt, 0.3f, queue);
    EXPECT_NEAR(speed.m_offsetPerSecondMS.z, 3.0f, 1e-4f);
    // A second evaluation without time passing keeps the measured speed (no division by zero).
    hkbGeneratorOutput again = character.makeOutput();
    speed.modify(character.m_context, again);
    EXPECT_NEAR(speed.m_offsetPerSecondMS.z, 3.0f, 1e-4f);

    speed.handleEvent(character.m_context, hkbEvent{1, nullptr});
    hkReal const before = character.m_worldFromModel.m_translation.z;
    // The clip stands still from here on, so the movement comes from the modifier. Drag takes 2 *
    // 0.5 * 0.1 * 3² = 0.9 m/s off the 3 m/s, and the remaining 2.1 m/s moves the character 0.21 m
    // in this frame.
    ZKJumpAndSpeedTestFrame(speed, character, dt, 0.0f, queue);
    EXPECT_NEAR(speed.m_offsetPerSecondMS.z, 3.0f - 2.0f * 0.5f * dt * 9.0f, 1e-4f);
    EXPECT_NEAR(character.m_worldFromModel.m_translation.z - before, 2.1f * dt, 1e-4f);
    int sent = 0;
    // If each frame takes 0.1 v² like the first, the speed passes 0.1 m/s after roughly 95 frames;
    // the rest show that the event is not sent again.
    for (int frame = 0; frame < 400; ++frame)
    {
        ZKJumpAndSpeedTestFrame(speed, character, dt, 0.0f, queue);
        for (hkbEvent event; queue.dequeue(event);)
            sent += event.getId() == 2;
    }
    EXPECT_LT(speed.m_offsetPerSecondMS.z, 0.1f);
    EXPECT_EQ(sent, 1);
    speed.handleEvent(character.m_context, hkbEvent{1, nullptr});
    // The loop above emptied the queue in every frame, so the one entry found here comes from this
    // frame.
    ZKJumpAndSpeedTestFrame(speed, character, dt, 0.0f, queue);
    EXPECT_EQ(queue.getSize(), 1) << "starting to play again re-arms the event";
}

TEST(ZKSpeedMatchingModifierTest, RisingAMetreAt3MetresASecondMovesTheCharacterBackward)
{
    NodesTestCharacter character;
    ZKSpeedMatchingModifier speed;
    speed.m_startPlayingEventId = 1;
    hkbEventQueue queue;
    speed.activate(character.m_context);
    ZKJumpAndSpeedTestFrame(speed, character, 0.1f, 0.3f, queue);
    speed.handleEvent(character.m_context, hkbEvent{1, nullptr});
    character.m_worldFromModel.m_translation.y += 1.0f;
    hkReal const before = character.m_worldFromModel.m_translation.z;
    ZKJumpAndSpeedTestFrame(speed, character, 0.1f, 0.0f, queue);
    // Height is paid for from the square of the speed: 3² - 2 * 9.8 * 1 = -10.6. The negative
    // value turns into a backward speed of sqrt(10.6), about 3.26 m/s, so no root of a negative
    // number is taken.
    EXPECT_NEAR(speed.m_offsetPerSecondMS.z, -std::sqrt(10.6f), 1e-4f);
    EXPECT_LT(character.m_worldFromModel.m_translation.z, before);
}
