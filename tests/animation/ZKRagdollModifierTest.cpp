/*
 * Checks how the ragdoll modifier and the pose extractor take their settings from behaviour XML,
 * and which texts the reader turns down. A graph is read from a string, its root is walked down to
 * the modifiers by casts, and their members are compared with what the text states or leaves out.
 * The refusal test edits one good document, one fragment per case, and counts the reader's
 * messages through a handler that lives as long as the case. Node classes are registered before a
 * read, and a graph that was read is released by its test.
 */
#include "animation/nodes/ZKRagdollModifier.h"
#include "animation/NodesTestCharacter.h"
#include "animation/nodes/ZKExtractRagdollPoseModifier.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorGraphReader.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbModifierGenerator.h"
#include "behaviour/hkbNodeCloneMap.h"
#include "physkit/hkError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ZKRagdollModifierTest, BoneWeightsFromTheAuthoredList)
{
    struct Case
    {
        std::vector<hkReal> authored;
        int bones;
        std::vector<hkReal> weights;
    };
    for (Case const& c :
         {Case{{}, 3, {1.0f, 1.0f, 1.0f}}, Case{{0.5f, 0.25f}, 10, {0.5f, 0.25f, 0, 0, 0, 0, 0, 0, 0, 0}},
          Case{{0.5f, 0.25f, 0.75f}, 2, {0.5f, 0.25f}}})
    {
        std::vector<hkReal> weights;
        ZKRagdollModifier::getBoneWeights(c.authored, c.bones, weights);
        EXPECT_EQ(weights, c.weights);
    }
}

TEST(ZKRagdollModifierTest, FilesReadTheRecordsDefaultsAndCharactersWithoutRagdollChangeNothing)
{
    ZKGraphNodeClasses::registerClasses();
    // The two modifiers sit at different depths: the root pairs drive with the inner generator,
    // and the inner one pairs extract with the clip. The text names neither controller switch, so
    // the checks on those two flags see defaults.
    std::string const file = R"(<behaviour version="2" name="Limp" root="limp">
  <hkbModifierGenerator id="limp" generator="pose" modifier="drive"/>
  <hkbModifierGenerator id="pose" generator="clip" modifier="extract"/>
  <ZKRagdollModifier id="drive" name="Drive" setCharacterToDynamic="true"/>
  <ZKExtractRagdollPoseModifier id="extract" name="Extract" computeWorldFromModelMode="WORLD_FROM_MODEL_MODE_COMPUTE"/>
  <hkbClipGenerator id="clip" name="Clip" animationName="Limp"/>
</behaviour>)";
    hkbBehaviorGraph* graph = hkbBehaviorGraphReader::read(file.data(), file.size(), "Limp.xml");
    ASSERT_NE(graph, nullptr);
    auto* outer = dynamic_cast<hkbModifierGenerator*>(graph->getRootGenerator());
    ASSERT_NE(outer, nullptr);
    auto* drive = dynamic_cast<ZKRagdollModifier*>(outer->getModifier());
    auto* extract = dynamic_cast<ZKExtractRagdollPoseModifier*>(
        dynamic_cast<hkbModifierGenerator*>(outer->getGenerator())->getModifier());
    ASSERT_NE(drive, nullptr);
    ASSERT_NE(extract, nullptr);
    EXPECT_TRUE(drive->m_enableRigidBodyController);
    EXPECT_FALSE(drive->m_enablePoweredController);
    EXPECT_TRUE(drive->m_setCharacterToDynamic);
    EXPECT_EQ(extract->m_computeWorldFromModelMode, ZKRagdollModifier::WORLD_FROM_MODEL_MODE_COMPUTE);

    hkbNodeCloneMap map(false);
    // The clone must carry over the mode set by the text. It holds a reference of its own and is
    // released apart from the graph.
    ZKExtractRagdollPoseModifier* copy = extract->clone(map);
    EXPECT_EQ(copy->m_computeWorldFromModelMode, ZKRagdollModifier::WORLD_FROM_MODEL_MODE_COMPUTE);
    copy->removeReference();

    NodesTestCharacter character;
    hkbGeneratorOutput output = character.makeOutput();
    hkbGeneratorOutput const before = output;
    // Both modifiers run in turn on one output, so the loop below judges their combined effect.
    drive->modify(character.m_context, output);
    extract->modify(character.m_context, output);
    for (int i = 0; i < output.getNumPoseLocal(); ++i)
    {
        EXPECT_TRUE(output.getPoseLocal()[i].isApproximatelyEqual(before.getPoseLocal()[i]));
    }
    graph->removeReference();
}

namespace
{
// The good document shared by the two tests below. It names just three control members, and puts
// blanks round the single rigid body weight to show that they are skipped. The refusal test
// searches this text for exact fragments, so rewording an attribute here means changing the
// matching fragment there.
std::string const kWeightedDrive = R"(<behaviour version="3" name="Limp" root="limp">
  <hkbModifierGenerator id="limp" generator="clip" modifier="drive"/>
  <ZKRagdollModifier id="drive" name="Drive" poweredBoneWeights="0.5 0.25" rigidBodyBoneWeights=" 1 ">
    <poweredControlData maxForce="80" tau="0.5"/>
    <rigidBodyControlData snapGain="0.2"/>
  </ZKRagdollModifier>
  <hkbClipGenerator id="clip" name="Clip" animationName="Limp"/>
</behaviour>)";

// Installs itself as the error handler for its lifetime. The handler gets this object's address,
// so the destructor must unhook it, and two of them must not overlap: the first to go would clear
// the handler of the other.
struct RagdollFileReports
{
    RagdollFileReports() { hkError::setHandler(&RagdollFileReports::collect, this); }
    ~RagdollFileReports() { hkError::setHandler(nullptr, nullptr); }
    static void collect(void* context, int id, char const* message)
    {
        // Messages under other ids are ignored, so the count in the test covers the graph reader
        // alone.
        if (id == hkbBehaviorGraphReader::kReportId)
            static_cast<RagdollFileReports*>(context)->messages.push_back(message);
    }
    std::vector<std::string> messages;
};
} // namespace

TEST(ZKRagdollModifierTest, Version3FilesGiveTheWeightListsAndControlData)
{
    ZKGraphNodeClasses::registerClasses();
    hkbBehaviorGraph* graph =
        hkbBehaviorGraphReader::read(kWeightedDrive.data(), kWeightedDrive.size(), "Limp.xml");
    ASSERT_NE(graph, nullptr);
    auto const* drive = dynamic_cast<ZKRagdollModifier*>(
        dynamic_cast<hkbModifierGenerator*>(graph->getRootGenerator())->getModifier());
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->m_poweredBoneWeights, (std::vector<hkReal>{0.5f, 0.25f}));
    EXPECT_EQ(drive->m_rigidBodyBoneWeights, std::vector<hkReal>{1.0f});
    // Named members change; the others keep the records' own values.
    EXPECT_EQ(drive->m_poweredControlData.m_maxForce, 80.0f);
    EXPECT_EQ(drive->m_poweredControlData.m_tau, 0.5f);
    // Damping and the hierarchy gain do not occur in the text; 1.0 and 0.17 show that naming one
    // member leaves its neighbours untouched.
    EXPECT_EQ(drive->m_poweredControlData.m_damping, 1.0f);
    EXPECT_EQ(drive->m_rigidBodyControlData.m_snapGain, 0.2f);
    EXPECT_EQ(drive->m_rigidBodyControlData.m_hierarchyGain, 0.17f);
    std::vector<hkReal> weights;
    ZKRagdollModifier::getBoneWeights(drive->m_poweredBoneWeights, 10, weights);
    EXPECT_EQ(weights, (std::vector<hkReal>{0.5f, 0.25f, 0, 0, 0, 0, 0, 0, 0, 0}));
    graph->removeReference();
}

TEST(ZKRagdollModifierTest, BadWeightListsAndControlDataAreRefusedWithOneReport)
{
    ZKGraphNodeClasses::registerClasses();
    struct Case
    {
        char const* what;
        char const* from;
        char const* to;
        char const* report;
    };
    // Builds 257 numbers, one above the limit. The finished string must outlive the table of
    // cases, which keeps a bare pointer into it.
    std::string tooMany;
    for (int i = 0; i < 257; ++i)
        tooMany += "1 ";
    std::string const longList = "poweredBoneWeights=\"" + tooMany + "\"";
    // 1e40 is a well-formed number but lies above the largest 32-bit float, about 3.4e38, so it
    // gets the same message as inf.
    Case const cases[] = {
        {"weights in a version 2 file", "version=\"3\"", "version=\"2\"", "needs a file of version 3"},
        {"a word among the weights", "\"0.5 0.25\"", "\"0.5 heavy\"", "is not a list of finite numbers"},
        {"a weight glued to a word", "\"0.5 0.25\"", "\"0.5kg\"", "is not a list of finite numbers"},
        {"an endless weight", "\"0.5 0.25\"", "\"0.5 inf\"", "is not a list of finite numbers"},
        {"a weight out of range", "\"0.5 0.25\"", "\"1e40\"", "is not a list of finite numbers"},
        {"more than 256 weights", "poweredBoneWeights=\"0.5 0.25\"", longList.c_str(),
         "more than 256 numbers"},
        {"control data as a value", "name=\"Drive\"", "name=\"Drive\" poweredControlData=\"1\"",
         "is given by an inner element"},
        {"an unknown control member", "maxForce=", "maxTorque=", "unknown member 'maxTorque'"},
        {"a control member of the wrong type", "tau=\"0.5\"", "tau=\"soft\"", "is not a finite number"},
        {"an element inside the control data", "<rigidBodyControlData snapGain=\"0.2\"/>",
         "<rigidBodyControlData><bind member=\"snapGain\" variable=\"X\"/></rigidBodyControlData>",
         "unknown element here"},
        {"a truncated file", "</behaviour>", "</behav", ""},
    };
    for (Case const& c : cases)
    {
        std::string text = kWeightedDrive;
        std::size_t const at = text.find(c.from);
        // A fragment that is not found would leave the good text unedited, so a stale case stops
        // here instead of failing further down with a misleading result.
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, std::string(c.from).size(), c.to);
        // A new collector per case keeps messages from carrying over. Its destructor also runs
        // when an assertion below leaves the function early.
        RagdollFileReports reports;
        EXPECT_EQ(hkbBehaviorGraphReader::read(text.data(), text.size(), "Limp.xml"), nullptr) << c.what;
        // Has to stop on a wrong count, because the next check indexes the first message.
        ASSERT_EQ(reports.messages.size(), 1u) << c.what;
        EXPECT_NE(reports.messages[0].find(c.report), std::string::npos)
            << c.what << ": " << reports.messages[0];
    }
}
