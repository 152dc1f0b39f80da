#include "BehaviourTestClip.h"

#include "behaviour/hkbAttachmentManager.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbCharacterData.h"
#include "behaviour/hkbCharacterSetup.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbModifier.h"
#include "behaviour/hkbModifierGenerator.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpRigidBodyCinfo.h"
#include "physkit/hkpSphereShape.h"

#include <gtest/gtest.h>

namespace
{
// A character of one bone standing where its world-from-model puts it.
class BehaviourTestCharacter : public hkbCharacter
{
public:
    hkbCharacterSetup const* getSetup() const override { return &m_setup; }
    hkQsTransform& getWorldFromModel() override { return m_worldFromModel; }
    hkQsTransform* getPoseLocal() override { return &m_pose; }
    hkbEventQueue* getEventQueue() override { return &m_queue; }
    hkbRagdollController* getRagdollController() override { return nullptr; }
    void getNearbyRigidBodies(hkVector4 const&, hkReal, hkpWorld*, std::vector<hkpRigidBody*>&, bool, bool) override {}
    void getNearbyCharacters(hkReal, std::vector<hkbCharacter*>&) override {}

    hkbCharacterSetup m_setup;
    hkQsTransform m_worldFromModel;
    hkQsTransform m_pose;
    hkbEventQueue m_queue;
};

// Lifts bone 0 by the x of the character's placement, as a node that reads the character does.
class BehaviourTestPlacementModifier : public hkbModifier
{
public:
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override
    {
        output.accessPoseLocal()[0].m_translation.y = context.m_character->getWorldFromModel().m_translation.x;
    }
};
} // namespace

TEST(BehaviourCharacterTest, NodesReachTheContextsCharacterAndItsSetup)
{
    BehaviourTestCharacter character;
    auto* data = new hkbCharacterData();
    data->m_rigName = "TapirRig";
    character.m_setup.setData(data);
    data->removeReference();
    EXPECT_EQ(data->getReferenceCount(), 1);
    EXPECT_EQ(character.getSetup()->getData()->m_rigName, "TapirRig");
    EXPECT_FLOAT_EQ(character.getSetup()->getData()->m_modelUpMS.y, 1.0f);

    BehaviourTestClip clip(1.0f, 0.0f);
    auto* placement = new BehaviourTestPlacementModifier();
    auto* root = new hkbModifierGenerator(clip.generator, placement);
    placement->removeReference();
    hkbBehaviorGraph graph;
    graph.setRootGenerator(root);
    root->removeReference();
    hkbContext context;
    context.m_character = &character;
    character.getWorldFromModel().m_translation.x = 4.0f;
    graph.activate(context);
    graph.update(context, 0.1f, *character.getEventQueue());
    hkbGeneratorOutput output(1);
    graph.generate(context, output);
    EXPECT_FLOAT_EQ(output.getPoseLocal()[0].m_translation.y, 4.0f);
}

TEST(BehaviourCharacterTest, AttachmentManagerKeepsEachBodyOnOneBone)
{
    hkbAttachmentManager manager;
    BehaviourTestCharacter character;
    hkpSphereShape shape(0.5f);
    hkpRigidBodyCinfo info;
    info.m_shape = &shape;
    auto* body = new hkpRigidBody(info);
    manager.attach(body, &character, 3);
    manager.attach(body, &character, 5);
    ASSERT_EQ(manager.getAttachments().size(), 1u);
    EXPECT_EQ(manager.findAttachment(body)->m_boneIndex, 5);
    EXPECT_TRUE(manager.detach(body));
    EXPECT_FALSE(manager.detach(body));
    EXPECT_EQ(manager.findAttachment(body), nullptr);
    body->removeReference();
}
