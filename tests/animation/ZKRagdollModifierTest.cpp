#include "animation/nodes/ZKExtractRagdollPoseModifier.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKRagdollModifier.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorGraphReader.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbModifierGenerator.h"
#include "behaviour/hkbNodeCloneMap.h"
#include "animation/NodesTestCharacter.h"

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
    for (Case const& c : {Case{{}, 3, {1.0f, 1.0f, 1.0f}}, Case{{0.5f, 0.25f}, 10, {0.5f, 0.25f, 0, 0, 0, 0, 0, 0, 0, 0}},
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
    auto* extract =
        dynamic_cast<ZKExtractRagdollPoseModifier*>(dynamic_cast<hkbModifierGenerator*>(outer->getGenerator())->getModifier());
    ASSERT_NE(drive, nullptr);
    ASSERT_NE(extract, nullptr);
    EXPECT_TRUE(drive->m_enableRigidBodyController);
    EXPECT_FALSE(drive->m_enablePoweredController);
    EXPECT_TRUE(drive->m_setCharacterToDynamic);
    EXPECT_EQ(extract->m_computeWorldFromModelMode, ZKRagdollModifier::WORLD_FROM_MODEL_MODE_COMPUTE);

    hkbNodeCloneMap map(false);
    ZKExtractRagdollPoseModifier* copy = extract->clone(map);
    EXPECT_EQ(copy->m_computeWorldFromModelMode, ZKRagdollModifier::WORLD_FROM_MODEL_MODE_COMPUTE);
    copy->removeReference();

    NodesTestCharacter character;
    hkbGeneratorOutput output = character.makeOutput();
    hkbGeneratorOutput const before = output;
    drive->modify(character.m_context, output);
    extract->modify(character.m_context, output);
    for (int i = 0; i < output.getNumPoseLocal(); ++i)
    {
        EXPECT_TRUE(output.getPoseLocal()[i].isApproximatelyEqual(before.getPoseLocal()[i]));
    }
    graph->removeReference();
}
