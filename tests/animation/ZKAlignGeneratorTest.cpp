/*
 * Drives the align generator over a graph read from a fixture and checks which turn it picks, when
 * it raises its event and which set-ups it rejects. The test graph binds two turning clips but
 * leaves activation to the test, because the target and options such as equalizing must be in
 * place when the first turn is chosen. After that a frame runs update, which raises events, and
 * generate, which moves the root. The new placement goes back into the character, so the next
 * frame starts from the heading just reached. The validity test uses bare nodes without a graph.
 */
#include "animation/nodes/ZKAlignGenerator.h"
#include "NodesTestCharacter.h"
#include "NodesTestClip.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorGraphReader.h"
#include "behaviour/hkbBlenderGenerator.h"
#include "behaviour/hkbClipGenerator.h"
#include "behaviour/hkbUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The align graph with turning cycles of one second that turn the animal 60 degrees toward +x (blend
// weight 0) and toward -x (weight 1).
struct ZKAlignTestGraph
{
    ZKAlignTestGraph()
    {
        std::ifstream in(std::string(ZK_BEHAVIOUR_FIXTURES) + "/AnimalAlign.xml", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The reader has to know the node classes before it meets them in the file.
        ZKGraphNodeClasses::registerClasses();
        std::string const s = text.str();
        graph = hkbBehaviorGraphReader::read(s.data(), s.size(), "AnimalAlign.xml");
        left.bind(static_cast<hkbClipGenerator*>(find("TurnLeft")));
        right.bind(static_cast<hkbClipGenerator*>(find("TurnRight")));
        align = static_cast<ZKAlignGenerator*>(find("Align"));
        blend = static_cast<hkbBlenderGenerator*>(find("TurnBlend"));
        aligned = graph->getData().findEvent("Aligned");
    }
    ~ZKAlignTestGraph()
    {
        // This body runs before the members are destroyed, so the context and the clips' controls
        // still exist while the nodes deactivate.
        graph->deactivate(character.m_context);
        graph->removeReference();
    }

    hkbGenerator* find(char const* name) const
    {
        std::vector<hkbGenerator*> nodes;
        hkbUtils::collectNodesLeafFirst(graph->getRootGenerator(), 0, nodes);
        for (hkbGenerator* node : nodes)
            if (node->getName() == name)
                return node;
        return nullptr;
    }

    // Places the target degrees toward +x and 10 m from the ribcage (1 m ahead of the pelvis).
    void setTarget(hkReal degrees)
    {
        hkReal const a = degrees * 0.0174533f;
        hkbBehaviorGraphData& data = graph->getData();
        data.setVariableReal(data.findVariable("TargetX"), 10.0f * std::sin(a));
        // The 1 added to z makes the angle count from the ribcage at the start pose. For 40
        // degrees the target is at x = 6.43 and z = 1 + 7.66 = 8.66.
        data.setVariableReal(data.findVariable("TargetZ"), 1.0f + 10.0f * std::cos(a));
    }

    // One frame; returns how many Aligned events it raised.
    int frame(hkReal dt)
    {
        hkbEventQueue queue;
        graph->update(character.m_context, dt, queue);
        hkbGeneratorOutput output = character.makeOutput();
        graph->generate(character.m_context, output);
        character.m_worldFromModel = output.getWorldFromModel();
        int count = 0;
        // Events with other ids are drained without being counted.
        for (hkbEvent e; queue.dequeue(e);)
            count += e.getId() == aligned;
        return count;
    }

    // Degrees from +z, positive toward +x; atan2 keeps the sign and covers the full circle.
    hkReal heading() const
    {
        hkVector4 const f = character.m_worldFromModel.m_rotation.rotate({0.0f, 0.0f, 1.0f, 0.0f});
        return std::atan2(f.x, f.z) * 57.29578f;
    }

    NodesTestClip left{1.0f, 0.0f, 60.0f};
    NodesTestClip right{1.0f, 0.0f, -60.0f};
    NodesTestCharacter character;
    hkbBehaviorGraph* graph = nullptr;
    ZKAlignGenerator* align = nullptr;
    hkbBlenderGenerator* blend = nullptr;
    hkInt32 aligned = -1;
};
} // namespace

TEST(ZKAlignGeneratorTest, TurnsTowardTheTargetInCyclesAndSaysSoOnce)
{
    ZKAlignTestGraph g;
    ASSERT_NE(g.graph, nullptr);
    g.setTarget(40.0f);
    g.graph->activate(g.character.m_context);
    ASSERT_EQ(g.align->m_samples.size(), 16u);
    EXPECT_NEAR(g.align->m_maxAngularDisplacement, 60.0f, 0.1f);
    EXPECT_NEAR(g.align->m_angleToTarget, -40.0f, 0.1f) << "negative toward +x";
    EXPECT_FALSE(g.align->m_done);
    int events = 0;
    int frames = 0;
    // 150 frames leave room for five one-second cycles. The loop ends after the first frame that
    // raises an event, so a count of 1 shows that this frame did not send it twice.
    for (; frames < 150 && events == 0; ++frames)
        events += g.frame(1.0f / 30.0f);
    ASSERT_EQ(events, 1) << "aligned within " << frames << " frames";
    // The heading is positive toward +x, while m_angleToTarget is negative that way.
    EXPECT_NEAR(g.heading(), 40.0f, 5.0f + 1e-3f);
    // Halfway between +60 and -60 degrees the clips cancel out, so the animal stops turning.
    EXPECT_EQ(g.blend->m_blendParameter, 0.5f) << "done: the neutral blend";
}

TEST(ZKAlignGeneratorTest, ATargetAheadSendsTheEventAtTheFirstUpdateThenEveryHalfSecond)
{
    ZKAlignTestGraph g;
    ASSERT_NE(g.graph, nullptr);
    g.setTarget(2.0f);
    g.graph->activate(g.character.m_context);
    EXPECT_TRUE(g.align->m_done);
    std::vector<int> sentAt;
    // 0.125 is exact in binary: four updates add up to exactly 0.5 s, which is not yet more than
    // half a second, and the fifth makes 0.625 s.
    for (int update = 1; update <= 11; ++update)
        if (g.frame(0.125f) > 0)
            sentAt.push_back(update);
    // More than half a second since the last one: five updates of 0.125 s later.
    EXPECT_EQ(sentAt, (std::vector<int>{1, 6, 11}));
}

TEST(ZKAlignGeneratorTest, WideTurnsAreHalvedTowardTheTargetAndOutOfRangeOnesTakeAnEndSample)
{
    struct Case
    {
        hkReal degrees;
        bool equalize;
        // A turn of d degrees toward +x needs the weight (60 - d) / 120, so 50 degrees gives 0.083
        // and 30 degrees gives 0.25. The bounds leave slack around these, but a clamped turn must
        // give exactly 0 or 1.
        hkReal minWeight, maxWeight;
    } const cases[] = {
        // 100 degrees toward +x is beyond the blend's 60: half of it, 50 degrees toward +x, lies inside.
        {100.0f, true, 0.05f, 0.15f},
        {100.0f, false, 0.0f, 0.0f},
        {-100.0f, false, 1.0f, 1.0f},
        {30.0f, true, 0.23f, 0.27f},
    };
    for (Case const& c : cases)
    {
        ZKAlignTestGraph g;
        ASSERT_NE(g.graph, nullptr);
        g.align->m_equalizeTurns = c.equalize;
        g.setTarget(c.degrees);
        g.graph->activate(g.character.m_context);
        EXPECT_GE(g.blend->m_blendParameter, c.minWeight) << c.degrees << " " << c.equalize;
        EXPECT_LE(g.blend->m_blendParameter, c.maxWeight) << c.degrees << " " << c.equalize;
        // Both clips last one second, so their blend does too at any weight.
        EXPECT_NEAR(g.align->m_currBlendDuration, 1.0f, 1e-4f);
    }
}

TEST(ZKAlignGeneratorTest, IsValidNamesTheFirstFaultInOrder)
{
    auto makeBlend = [](int flags)
    {
        auto* blend = new hkbBlenderGenerator();
        blend->m_flags = flags;
        return blend;
    };
    struct Case
    {
        std::vector<hkbGenerator*> children;
        int numSamples;
        char const* reason;
    };
    int const synced = hkbBlenderGenerator::FLAG_SYNC | hkbBlenderGenerator::FLAG_PARAMETRIC_BLEND;
    // Each row passes the checks of the rows above it, so the reason it gets belongs to its own
    // fault. The last row passes them all with the smallest sample count allowed.
    Case const cases[] = {
        {{}, 16, "You must have at least one child generator."},
        {{makeBlend(synced), makeBlend(synced)}, 16, "Only 1 child generator allowed"},
        {{new hkbClipGenerator()}, 16, "Child must be a blender"},
        {{makeBlend(hkbBlenderGenerator::FLAG_PARAMETRIC_BLEND)}, 16, "Children must be synched"},
        {{makeBlend(hkbBlenderGenerator::FLAG_SYNC)}, 16, "Must be a parametric blend"},
        // One sample would divide the blend's range by zero.
        {{makeBlend(synced)}, 1, "You need at least two samples."},
        {{makeBlend(synced)}, 2, nullptr},
    };
    for (Case const& c : cases)
    {
        auto* align = new ZKAlignGenerator();
        align->m_numSamples = c.numSamples;
        for (hkbGenerator* child : c.children)
        {
            // The align node keeps its own reference, so the one from new is dropped and the child
            // goes away with the node.
            align->m_generator.add(child);
            child->removeReference();
        }
        char const* reason = nullptr;
        EXPECT_EQ(align->isValid(reason), c.reason == nullptr);
        if (c.reason)
            EXPECT_STREQ(reason, c.reason);
        else
            EXPECT_EQ(reason, nullptr);
        align->removeReference();
    }
}
