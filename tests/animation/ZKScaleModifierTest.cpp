/*
 * Exercises the scale modifier from three sides: the pose it produces, the settings it refuses,
 * and the helper that puts it into a behaviour graph. Graphs are parsed from fixture text, so a
 * test can alter a setting in the text before parsing or on the parsed node. Where a pose is
 * checked, the graph is activated, updated once and asked to generate over a pose of known
 * numbers, then deactivated and released. Since the test fills that pose itself, expected values
 * can be worked out by hand.
 */
#include "animation/nodes/ZKScaleModifier.h"
#include "NodesTestCharacter.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKScaleModifierUtils.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorGraphReader.h"
#include "behaviour/hkbModifierGenerator.h"
#include "behaviour/hkbUtils.h"
#include "physkit/hkError.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A file that can't be opened gives an empty string here, not a failure. Binary mode keeps line
// endings as they are on disk.
std::string ZKScaleTestText(char const* file)
{
    std::ifstream in(std::string(ZK_BEHAVIOUR_FIXTURES) + "/" + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The caller owns one reference on the returned graph and must drop it. Null means the file was
// refused, which the invalid settings test relies on.
hkbBehaviorGraph* ZKScaleTestRead(std::string const& text, char const* file)
{
    // Has to come before the read. It runs again for each graph, so repeated registration must
    // stay harmless.
    ZKGraphNodeClasses::registerClasses();
    return hkbBehaviorGraphReader::read(text.data(), text.size(), file);
}

// A pose of kBones bones, bone i translated (i + 1, 2, 3, 1) with scale (1, 1, 1, 1).
constexpr int kZKScaleTestBones = 16;
hkbGeneratorOutput ZKScaleTestPose()
{
    hkbGeneratorOutput output(kZKScaleTestBones);
    for (int i = 0; i < kZKScaleTestBones; ++i)
    {
        output.accessPoseLocal()[i].setIdentity();
        // x differs from bone to bone, so a factor applied to the wrong bone shows up. w is 1
        // rather than 0 so that scaling of the fourth component can be seen too.
        output.accessPoseLocal()[i].m_translation = {static_cast<hkReal>(i + 1), 2.0f, 3.0f, 1.0f};
        output.accessPoseLocal()[i].m_scale = {1.0f, 1.0f, 1.0f, 1.0f};
    }
    return output;
}

// One frame of the graph over the test pose.
hkbGeneratorOutput ZKScaleTestFrame(hkbBehaviorGraph& graph, NodesTestCharacter& character)
{
    hkbEventQueue queue;
    // The caller must have activated the graph. Update goes before generate, and events raised on
    // the way are dropped with the local queue.
    graph.update(character.m_context, 1.0f / 30.0f, queue);
    hkbGeneratorOutput output = ZKScaleTestPose();
    graph.generate(character.m_context, output);
    return output;
}

// Counts wrappers that hold a scale modifier directly; one nested inside another modifier would
// not be counted. A node of another type, or a wrapper with another modifier, fails a cast and
// adds nothing.
int ZKScaleTestCountScaleModifiers(hkbBehaviorGraph const& graph)
{
    std::vector<hkbGenerator*> nodes;
    hkbUtils::collectNodesLeafFirst(graph.getRootGenerator(), 0, nodes);
    int count = 0;
    for (hkbGenerator* node : nodes)
        if (auto* wrapper = dynamic_cast<hkbModifierGenerator*>(node))
            count += dynamic_cast<ZKScaleModifier*>(wrapper->getModifier()) != nullptr;
    return count;
}

void ZKScaleTestExpectAll(hkVector4 const& v, hkVector4 const& expected, std::string const& what)
{
    EXPECT_NEAR(v.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(v.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(v.z, expected.z, 1e-5f) << what;
    EXPECT_NEAR(v.w, expected.w, 1e-5f) << what;
}
} // namespace

TEST(ZKScaleModifierTest, ThePoseGrowsByTheScaleAndEachRangeByItsOwnFactor)
{
    // Both ends are inclusive: {10, 14} starts at bone 10 and has 11 to 14 as followers.
    struct Range
    {
        hkInt16 start, end;
    };
    struct Case
    {
        char const* what;
        hkReal scale, headScale, earScale;
        Range head, leftEar, rightEar;
        // Bones whose scale vector changes, with the factor; every other bone keeps (1, 1, 1, 1).
        std::vector<std::pair<int, hkReal>> scaled;
        // Bones whose translation grows by more than the scale, with the extra factor.
        std::vector<std::pair<int, hkReal>> moved;
    };
    // -1 marks an unset range. Its factor must then have no effect, even when it isn't 1.
    Range const none{-1, -1};
    // The rule behind the numbers: the overall scale goes into bone 0's scale vector and into
    // every translation. A range puts its factor into the scale vector of its first bone and into
    // the translations of its followers. In the overlap case bone 13 follows both the head's and
    // the left ear's start, so its translation takes 1.5 x 2 = 3, while the right ear starting
    // there sets its scale vector to 2.
    Case const cases[] = {
        {"all ones: unchanged", 1.0f, 1.0f, 1.0f, none, none, none, {}, {}},
        {"half size, no range", 0.5f, 1.5f, 2.0f, none, none, none, {{0, 0.5f}}, {}},
        {"head (10, 14) x 1.5",
         1.2f,
         1.5f,
         1.0f,
         {10, 14},
         none,
         none,
         {{0, 1.2f}, {10, 1.5f}},
         {{11, 1.5f}, {12, 1.5f}, {13, 1.5f}, {14, 1.5f}}},
        {"a range at the root is never applied", 1.0f, 1.5f, 2.0f, {0, 5}, {0, 3}, none, {}, {}},
        {"head and ears overlap: factors multiply; end = start has no followers",
         1.0f,
         1.5f,
         2.0f,
         {10, 14},
         {12, 15},
         {13, 13},
         {{10, 1.5f}, {12, 2.0f}, {13, 2.0f}},
         {{11, 1.5f}, {12, 1.5f}, {13, 3.0f}, {14, 3.0f}, {15, 2.0f}}},
        {"an end past the last bone covers the rest",
         1.0f,
         1.5f,
         1.0f,
         {14, 40},
         none,
         none,
         {{14, 1.5f}},
         {{15, 1.5f}}},
        {"a start not below the bone count is ignored", 1.0f, 1.5f, 2.0f, {16, 20}, {-3, 4}, none, {}, {}},
    };
    NodesTestCharacter character;
    for (Case const& c : cases)
    {
        // Read anew for each case, so no setting carries over from the one before.
        hkbBehaviorGraph* graph = ZKScaleTestRead(ZKScaleTestText("AnimalScale.xml"), "AnimalScale.xml");
        ASSERT_NE(graph, nullptr);
        // The static casts depend on AnimalScale.xml having a modifier generator at its root with
        // the scale modifier in it. A change to the fixture's root needs a change here.
        auto* scale = static_cast<ZKScaleModifier*>(
            static_cast<hkbModifierGenerator*>(graph->getRootGenerator())->getModifier());
        scale->m_scale = c.scale;
        scale->m_headScale = c.headScale;
        scale->m_earScale = c.earScale;
        scale->m_headBoneStartIndex = c.head.start;
        scale->m_headBoneEndIndex = c.head.end;
        scale->m_leftEarBoneStartIndex = c.leftEar.start;
        scale->m_leftEarBoneEndIndex = c.leftEar.end;
        scale->m_rightEarBoneStartIndex = c.rightEar.start;
        scale->m_rightEarBoneEndIndex = c.rightEar.end;
        graph->activate(character.m_context);
        hkbGeneratorOutput const output = ZKScaleTestFrame(*graph, character);
        for (int i = 0; i < kZKScaleTestBones; ++i)
        {
            // Defaults for a bone the case doesn't list. In the head case bone 11 is listed as
            // moved: t = 1.2 x 1.5 = 1.8, so its x goes from 12 to 21.6 while s stays 1.
            hkReal s = 1.0f, t = c.scale;
            for (auto const& [bone, factor] : c.scaled)
                s = bone == i ? factor : s;
            for (auto const& [bone, factor] : c.moved)
                t = bone == i ? c.scale * factor : t;
            std::string const what = std::string(c.what) + ", bone " + std::to_string(i);
            ZKScaleTestExpectAll(output.getPoseLocal()[i].m_scale, {s, s, s, s}, what);
            ZKScaleTestExpectAll(output.getPoseLocal()[i].m_translation,
                                 {static_cast<hkReal>(i + 1) * t, 2.0f * t, 3.0f * t, t}, what);
        }
        graph->deactivate(character.m_context);
        graph->removeReference();
    }
}

TEST(ZKScaleModifierTest, InvalidSettingsAreRefusedWithTheirReasonAndTheGraphFileWithThem)
{
    struct Case
    {
        char const* what;
        hkReal scale;
        hkInt16 head[2], leftEar[2], rightEar[2];
        char const* reason;
    };
    // Several cases break more than one rule to pin the order of the checks: scale, left ear,
    // right ear, head. In the head case the left ear {0, -7} must pass, so a range starting at 0
    // isn't held to the end rule.
    Case const cases[] = {
        {"scale 0 comes first", 0.0f, {5, 4}, {5, 4}, {5, 4}, "You need to set a positive, non-zero scalse"},
        {"negative scale",
         -1.0f,
         {-1, -1},
         {-1, -1},
         {-1, -1},
         "You need to set a positive, non-zero scalse"},
        {"left ear before right ear and head",
         1.0f,
         {5, 4},
         {5, 4},
         {5, 4},
         "end of left ear needs to be greater than start of left ear"},
        {"right ear before head",
         1.0f,
         {5, 4},
         {-1, -1},
         {5, 4},
         "end of right ear needs to be greater than start of right ear"},
        {"head", 1.0f, {5, 4}, {0, -7}, {-1, -1}, "end of head needs to be greater than start of head"},
        {"an end equal to its start passes", 1.0f, {5, 5}, {6, 6}, {7, 7}, nullptr},
    };
    for (Case const& c : cases)
    {
        ZKScaleModifier scale;
        scale.m_scale = c.scale;
        scale.m_headBoneStartIndex = c.head[0];
        scale.m_headBoneEndIndex = c.head[1];
        scale.m_leftEarBoneStartIndex = c.leftEar[0];
        scale.m_leftEarBoneEndIndex = c.leftEar[1];
        scale.m_rightEarBoneStartIndex = c.rightEar[0];
        scale.m_rightEarBoneEndIndex = c.rightEar[1];
        // Starts as a non-null text so that the valid case proves isValid writes null:
        // EXPECT_STREQ against null passes only if the reason is null as well.
        char const* reason = "unset";
        EXPECT_EQ(scale.isValid(reason), c.reason == nullptr) << c.what;
        EXPECT_STREQ(reason, c.reason) << c.what;
    }

    std::vector<std::string> reports;
    // The handler gets &reports back as its first argument and copies each message, so the message
    // needn't outlive the call.
    hkError::setHandler([](void* to, int, char const* message)
                        { static_cast<std::vector<std::string>*>(to)->push_back(message); },
                        &reports);
    std::string text = ZKScaleTestText("AnimalScale.xml");
    // 12 is the length of the text searched for. If the fixture's scale changes, find returns npos
    // and replace throws std::out_of_range.
    text.replace(text.find("scale=\"1.15\""), 12, "scale=\"0\"");
    EXPECT_EQ(ZKScaleTestRead(text, "AnimalScale.xml"), nullptr);
    // Taken off before the assertion below, which returns from the test on failure; a handler left
    // in place would point to a destroyed vector.
    hkError::setHandler(nullptr, nullptr);
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports[0].find("You need to set a positive, non-zero scalse"), std::string::npos)
        << reports[0];
}

TEST(ZKScaleModifierTest, TheGraphGetsOneScaleModifierAtItsRootOrKeepsItsOwn)
{
    NodesTestCharacter character;
    // A graph without one: a new modifier named as the engine names it wraps the old root.
    hkbBehaviorGraph* plain = ZKScaleTestRead(ZKScaleTestText("AnimalJump.xml"), "AnimalJump.xml");
    ASSERT_NE(plain, nullptr);
    hkbGenerator* const oldRoot = plain->getRootGenerator();
    // With false the graph takes the new modifier, so the test releases the graph alone.
    ZKScaleModifier* added = ZKScaleModifierUtils::addZKScaleModifierToBehavior(plain, 1.15f, false);
    ASSERT_NE(added, nullptr);
    auto* root = dynamic_cast<hkbModifierGenerator*>(plain->getRootGenerator());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getModifier(), added);
    EXPECT_EQ(root->getGenerator(), oldRoot);
    EXPECT_EQ(added->getName(), "zkScaleModifier");
    EXPECT_FLOAT_EQ(added->m_scale, 1.15f);
    EXPECT_EQ(added->m_headBoneStartIndex, -1);
    EXPECT_EQ(ZKScaleTestCountScaleModifiers(*plain), 1);
    plain->activate(character.m_context);
    // Bone 3 starts at x = 4, so one scaling gives 4.6; applied twice it would be 5.29.
    EXPECT_NEAR(ZKScaleTestFrame(*plain, character).getPoseLocal()[3].m_translation.x, 4.0f * 1.15f, 1e-5f);
    plain->deactivate(character.m_context);
    plain->removeReference();

    // A graph with its own: only its scale changes, and the pose is scaled once.
    hkbBehaviorGraph* own = ZKScaleTestRead(ZKScaleTestText("AnimalScale.xml"), "AnimalScale.xml");
    ASSERT_NE(own, nullptr);
    hkbGenerator* const ownRoot = own->getRootGenerator();
    ZKScaleModifier* found = ZKScaleModifierUtils::addZKScaleModifierToBehavior(own, 0.5f, false);
    EXPECT_EQ(found, static_cast<hkbModifierGenerator*>(ownRoot)->getModifier());
    EXPECT_EQ(own->getRootGenerator(), ownRoot);
    EXPECT_EQ(ZKScaleTestCountScaleModifiers(*own), 1);
    own->activate(character.m_context);
    // The new scale must replace the fixture's 1.15, not multiply it: 2 is expected, where both
    // together would give 2.3.
    EXPECT_NEAR(ZKScaleTestFrame(*own, character).getPoseLocal()[3].m_translation.x, 4.0f * 0.5f, 1e-5f);
    own->deactivate(character.m_context);
    own->removeReference();

    // Told to leave the graph: the new modifier is the caller's and the graph is as it was.
    hkbBehaviorGraph* left = ZKScaleTestRead(ZKScaleTestText("AnimalJump.xml"), "AnimalJump.xml");
    ASSERT_NE(left, nullptr);
    hkbGenerator* const leftRoot = left->getRootGenerator();
    ZKScaleModifier* mine = ZKScaleModifierUtils::addZKScaleModifierToBehavior(left, 2.0f, true);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(left->getRootGenerator(), leftRoot);
    EXPECT_EQ(ZKScaleTestCountScaleModifiers(*left), 0);
    // Exactly one reference, so the removeReference below frees the modifier.
    EXPECT_EQ(mine->getReferenceCount(), 1);
    mine->removeReference();
    left->removeReference();
    EXPECT_EQ(ZKScaleModifierUtils::addZKScaleModifierToBehavior(nullptr, 1.0f, false), nullptr);
}
