/*
 * Checks that behaviour nodes reach the character through the context, and that an attachment
 * manager moves held bodies to their holder's frame. The stub character serves its setup,
 * placement, pose and event queue from plain members. The graph test goes through activate, update
 * and generate in that order, and the modifier reads the placement in the last of them. The
 * attachment tests use bodies that are in no world, so the manager's update is what moves them.
 */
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
    // Without a ragdoll, a handle naming this character and a bone finds no body, which the last
    // test relies on.
    hkbRagdollController* getRagdollController() override { return nullptr; }
    // Leaves the list as it was, so a search finds no neighbours.
    void getNearbyRigidBodies(hkVector4 const&, hkReal, hkpWorld*, std::vector<hkpRigidBody*>&, bool,
                              bool) override
    {
    }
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
    // Needs a character in the context. It overwrites only the y of bone 0 and leaves the rest of
    // the pose to the generator it is wrapped around.
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override
    {
        output.accessPoseLocal()[0].m_translation.y =
            context.m_character->getWorldFromModel().m_translation.x;
    }
};
} // namespace

TEST(BehaviourCharacterTest, NodesReachTheContextsCharacterAndItsSetup)
{
    BehaviourTestCharacter character;
    auto* data = new hkbCharacterData();
    data->m_rigName = "TapirRig";
    character.m_setup.setData(data);
    // The setup holds its own reference, so one is left after this release and the data stay
    // readable through the setup.
    data->removeReference();
    EXPECT_EQ(data->getReferenceCount(), 1);
    EXPECT_EQ(character.getSetup()->getData()->m_rigName, "TapirRig");
    // Nothing here sets the up axis: y is the default.
    EXPECT_FLOAT_EQ(character.getSetup()->getData()->m_modelUpMS.y, 1.0f);

    BehaviourTestClip clip(1.0f, 0.0f);
    auto* placement = new BehaviourTestPlacementModifier();
    auto* root = new hkbModifierGenerator(clip.generator, placement);
    // The modifier generator keeps the modifier, and below the graph keeps the root in the same
    // way, so the test drops its own references at once.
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
    // The placement's x of 4, written into the bone's y; the clip itself moves along x.
    EXPECT_FLOAT_EQ(output.getPoseLocal()[0].m_translation.y, 4.0f);
}

namespace
{
// The caller owns the one reference returned. The shape is handed over by address, so it has to
// outlive the body, which is why the tests declare it first.
hkpRigidBody* makeBallAt(hkpSphereShape const& shape, hkReal x)
{
    hkpRigidBodyCinfo info;
    info.m_shape = &shape;
    info.m_position = hkVector4{x, 0.0f, 0.0f, 0.0f};
    return new hkpRigidBody(info);
}
} // namespace

TEST(BehaviourCharacterTest, AttachmentManagerHoldsEachBodyOnOneAttachersFrame)
{
    hkpSphereShape shape(0.5f);
    hkpRigidBody* const jaw = makeBallAt(shape, 2.0f);
    hkpRigidBody* const other = makeBallAt(shape, -3.0f);
    hkpRigidBody* const toy = makeBallAt(shape, 9.0f);
    hkbAttachmentManager manager;
    hkbHandle held;
    held.m_rigidBody = toy;
    hkbHandle holder;
    holder.m_rigidBody = jaw;
    // One metre above the holder's centre: the toy goes from x = 9 to (2, 1, 0).
    holder.m_frame.m_translation = hkVector4{0.0f, 1.0f, 0.0f, 0.0f};
    ASSERT_NE(manager.attachHandles(holder, held), nullptr);
    // A spin set after attaching gives the update something to cancel, as the jaw is at rest.
    toy->setAngularVelocity(hkVector4{1.0f, 2.0f, 3.0f, 0.0f});
    manager.update(0.033f);
    EXPECT_FLOAT_EQ(toy->getPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(toy->getPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(toy->getAngularVelocity().z, 0.0f);

    // Taken by another attacher, the body leaves the first one.
    holder.m_rigidBody = other;
    // The held side is unchanged and the holder is new, so the list has one entry afterwards, not
    // two.
    hkbAttachmentInstance* const taken = manager.attachHandles(holder, held);
    ASSERT_EQ(manager.getAttachments().size(), 1u);
    manager.update(0.033f);
    EXPECT_FLOAT_EQ(toy->getPosition().x, -3.0f);
    EXPECT_TRUE(manager.detachAttachee(toy));
    // The attachment has ended with the call before, so neither way of detaching finds it again.
    EXPECT_FALSE(manager.detach(taken));
    EXPECT_FALSE(manager.detachAttachee(toy));
    for (hkpRigidBody* body : {jaw, other, toy})
        body->removeReference();
}

TEST(BehaviourCharacterTest, AnAttachedBodyOutlivesItsOwnerUntilLetGo)
{
    hkpSphereShape shape(0.5f);
    hkpRigidBody* const jaw = makeBallAt(shape, 2.0f);
    hkpRigidBody* const toy = makeBallAt(shape, 9.0f);
    hkbAttachmentManager manager;
    hkbHandle holder;
    holder.m_rigidBody = jaw;
    hkbHandle held;
    held.m_rigidBody = toy;
    ASSERT_NE(manager.attachHandles(holder, held), nullptr);
    // Both owners let go while the attachment stands: the manager still moves the toy safely.
    jaw->removeReference();
    toy->removeReference();
    manager.update(0.033f);
    // The toy still lands on the jaw, so the manager has kept both ends alive, not just the held
    // one.
    EXPECT_FLOAT_EQ(toy->getPosition().x, 2.0f);
    EXPECT_TRUE(manager.detachAttachee(toy));
}

TEST(BehaviourCharacterTest, ACharacterWithoutRagdollHasNoBodyToAttach)
{
    BehaviourTestCharacter character;
    // This side is named by character and bone instead of by body; the body has to be looked up
    // through the ragdoll.
    hkbHandle side;
    side.m_character = &character;
    side.m_boneIndex = 0;
    hkbAttachmentManager manager;
    EXPECT_EQ(hkbAttachmentManager::getHandleBody(side), nullptr);
    // A side without a body makes no attachment: the call returns null and the list stays empty.
    EXPECT_EQ(manager.attachHandles(hkbHandle(), side), nullptr);
    EXPECT_TRUE(manager.getAttachments().empty());
}
