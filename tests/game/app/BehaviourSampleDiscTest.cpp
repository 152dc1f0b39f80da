// The tapir's behaviour from the baked sample disc, through the program's resource manager: its
// project, character, rig, graph and every clip's animation by name, and a light-weight component
// playing the graph for an entity frame by frame.
#include "animation/IZKBehaviorComponent.h"
#include "animation/ZKGAnimationController.h"
#include "animation/behaviour/RecordingBus.h"
#include "animation/behaviour/ZKBehaviorComponentBase.h"
#include "animation/behaviour/ZKHavokBehavior.h"
#include "animation/behaviour/ZKHavokBehaviorComponent.h"
#include "animation/behaviour/ZKHavokBehaviorKit.h"
#include "animation/behaviour/ZKHavokHeadLookTwist.h"
#include "animation/behaviour/ZKHavokRig.h"
#include "animation/behaviour/ZKLightWeightBehaviorComponent.h"
#include "animation/behaviour/hkbSimpleCharacter.h"
#include "animation/nodes/ZKEnergyModifier.h"
#include "animation/nodes/ZKHeadlookModifierTwo.h"
#include "animation/nodes/ZKJumpModifier.h"
#include "animation/nodes/ZKLocomotionModifierTwo.h"
#include "animation/nodes/ZKRagdollController.h"
#include "animation/nodes/ZKRagdollModifier.h"
#include "animation/nodes/ZKRagdollSpeedTrigger.h"
#include "animation/nodes/ZKScaleModifier.h"
#include "animation/tree/IZKState.h"
#include "animation/tree/ZKBehaviorTree.h"
#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaSkeleton.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBlenderGenerator.h"
#include "behaviour/hkbCharacterData.h"
#include "behaviour/hkbCharacterSetup.h"
#include "behaviour/hkbClipGenerator.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbModifier.h"
#include "behaviour/hkbModifierGenerator.h"
#include "behaviour/hkbStateMachine.h"
#include "behaviour/hkbTransitionEffect.h"
#include "behaviour/hkbUtils.h"
#include "core/file/ZKUResourceName.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsgPlaySoundFromEntity.h"
#include "entity/EntityFakes.h"
#include "entity/ZKEntity.h"
#include "game/app/QXGame.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/QXTimeHandler.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/UntilClockSAL.h"
#include "game/entity/component/QXAnimationComponent.h"
#include "navigation/ZKNavRepBridge.h"
#include "navigation/ZKNavRoute.h"
#include "navigation/ZKNavigationManager.h"
#include "physics/IZKPhysicsComponent.h"
#include "physics/IZKWorldRayCast.h"
#include "physics/ZKCustomShapeProperties.h"
#include "physics/havok/ZKHavokPhysicsWorld.h"
#include "physkit/hkBuiltinTypeRegistry.h"
#include "physkit/hkClass.h"
#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpCapsuleShape.h"
#include "physkit/hkpConvexTransformShape.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpRigidBodyCinfo.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkpWorld.h"
#include "physkit/hkpWorldCinfo.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "render/scene/ZKGHKXResource.h"
#include "render/scene/ZKGModel.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"
#include "support/FakePhysicsWorld.h"
#include "support/RecordingErrorHandler.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct BehaviourSampleDiscLoad
{
    BehaviourSampleDiscLoad()
        : services(start.args, start.writer, start.factoryFactory, start.serviceFactory),
          resources(services.getResourceSystem().getResourceManager()), kit(errors)
    {
    }
    ZKURefCountedPtr<IZKBehavior> load(ZKEntityHandle const& entity, char16_t const* project = u"Animals/Tapir/Data/TapirProject.xml")
    {
        ZKURefCountedPtr<IZKBehavior> behavior = kit.loadBehavior(resources, ZKUResourceName(project));
        if (behavior && !behavior->createAndLoadBehaviorResources(resources, ZKUnicodeString(u"Animals/Tapir"),
                                                                  ZKUnicodeString(u"Tapir_"),
                                                                  ZKStringToken("TapirBehavior"), entity))
        {
            behavior = nullptr;
        }
        return behavior;
    }

    // Gives the entity an animation component over the sample animal's model.
    void giveAnimalModel(ZKEntity& entity)
    {
        animalScene = resources.loadTypedConst<ZKGHKXResource>(ZKUResourceName(u"models/animal/animal"), true,
                                                               kResourceTypeHkxContainer);
        ASSERT_TRUE(animalScene);
        ASSERT_NE(animalScene->getAnimContainer(), nullptr);
        animalModel = new ZKGModel(*animalScene->getAnimContainer(),
                                   animalScene->getAnimContainer()->m_skeletons[0], kControllerLightWeight);
        ZKURefCountedPtr<QXAnimationComponent> const animation(new QXAnimationComponent());
        animation->getAnimationControllers().push_back(new ZKGAnimationController(animalModel.get()));
        entity.setProperty(kAnimationComponentToken, ZKURefCountedPtr<IZKAnimationComponent>(animation.get()),
                           kAllocBucketGeneral);
    }
    // The kit's component of that type playing the behaviour for the entity, its messages sent on `bus`.
    ZKURefCountedPtr<IZKBehaviorComponent> makeComponent(ZKURefCountedPtr<IZKBehavior> const& behavior,
                                                         ZKEntityHandle const& entity,
                                                         eControllerType type = kControllerLightWeight)
    {
        return ZKURefCountedPtr<IZKBehaviorComponent>(kit.createBehaviorComponent(
            {bus, maps, behavior, physics, world, nullptr, type, entity, false, nullptr}));
    }

    SampleDiscServices start;
    QXServiceLayer services;
    IZKUResourceManager& resources;
    RecordingErrorHandler errors;
    ZKHavokBehaviorKit kit;
    ZKPropertyMapFactory maps;
    RecordingBus bus;
    FakePhysicsComponent physics;
    FakePhysicsWorld world;
    ZKURefCountedConstPtr<ZKGHKXResource> animalScene;
    ZKURefCountedPtr<ZKGModel> animalModel;
};

std::vector<hkbClipGenerator*> BehaviourSampleDiscClips(hkbBehaviorGraph const& graph)
{
    std::vector<hkbGenerator*> nodes;
    hkbUtils::collectNodesLeafFirst(graph.getRootGenerator(), 0, nodes);
    std::vector<hkbClipGenerator*> clips;
    for (hkbGenerator* node : nodes)
    {
        if (auto* clip = dynamic_cast<hkbClipGenerator*>(node))
        {
            clips.push_back(clip);
        }
    }
    return clips;
}

// The graph's node of that class and name; a modifier goes by the name of the node that carries it.
template <class Node>
Node* BehaviourSampleDiscFind(hkbBehaviorGraph const& graph, std::string const& name)
{
    std::vector<hkbGenerator*> nodes;
    hkbUtils::collectNodesLeafFirst(graph.getRootGenerator(), 0, nodes);
    for (hkbGenerator* node : nodes)
    {
        if (node->getName() != name)
            continue;
        if (auto* found = dynamic_cast<Node*>(node))
            return found;
        if (auto* wrapper = dynamic_cast<hkbModifierGenerator*>(node))
            if (auto* found = dynamic_cast<Node*>(wrapper->getModifier()))
                return found;
    }
    return nullptr;
}

template <class Node>
Node* BehaviourSampleDiscFind(IZKBehavior const& behavior, std::string const& name)
{
    return BehaviourSampleDiscFind<Node>(*behavior.getPrimaryGraph(), name);
}

TEST(BehaviourSampleDiscTest, TheTapirsBehaviourLoadsItsGraphCharacterRigAndEveryClip)
{
    BehaviourSampleDiscLoad disc;
    ZKURefCountedPtr<IZKBehavior> const behavior = disc.load(ZKEntityHandle(5u, nullptr));
    ASSERT_TRUE(behavior) << (disc.errors.reports.empty() ? "" : disc.errors.reports.front());
    EXPECT_TRUE(disc.errors.reports.empty()) << disc.errors.reports.front();
    hkbBehaviorGraph const& graph = *behavior->getPrimaryGraph();
    EXPECT_EQ(graph.getName(), "TapirBehavior");
    EXPECT_EQ(behavior->getLoadedBehaviors().size(), 1u);
    EXPECT_EQ(disc.kit.getNumRegisteredClasses(), 22);

    hkbSimpleCharacter& character = *behavior->getCharacterForBehavior();
    ASSERT_NE(character.getSetup()->m_animationSkeleton, nullptr);
    EXPECT_EQ(character.getSetup()->m_animationSkeleton->m_numBones, 22);
    EXPECT_EQ(character.getSetup()->getData()->m_rigName, "TapirRig");
    hkaRagdollInstance const* ragdoll = character.getZKRagdollController()->getRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(ragdoll->getRigidBodyOfBone(0)->getProperty(kOwningEntityProperty).getInt(), 5);

    // Every clip by name has its animation; the footstep annotations became one event and a
    // trigger each on the clips that carry them.
    std::vector<std::string> names;
    int footstepTriggers = 0;
    int const footstep = graph.getData().findEvent("SFX_Footstep");
    ASSERT_GE(footstep, 0);
    for (hkbClipGenerator* clip : BehaviourSampleDiscClips(graph))
    {
        names.push_back(clip->m_animationName);
        EXPECT_NE(clip->getAnimationControl(), nullptr) << clip->m_animationName;
        for (hkbClipGenerator::Trigger const& trigger : clip->m_triggers)
        {
            footstepTriggers += trigger.m_eventId == footstep ? 1 : 0;
        }
    }
    std::sort(names.begin(), names.end());
    // The idle plays in five clips, before and after the stroll (the first blended with the tired
    // idle), as the pause before a turn and as the settling afloat and ashore; the sleep loop plays in
    // the first sleep and in both cycle states; the walk also carries it onto the tree's trunk and
    // wades it into and out of the water, and the climb also settles it on the climb's target; the
    // long jump plays in the jump's blend and beyond its reach.
    EXPECT_EQ(names, (std::vector<std::string>{"Tapir_Climb_Cling", "Tapir_Climb_Trunk", "Tapir_Climb_Trunk",
                                               "Tapir_Drink_Water", "Tapir_Eat_Grass", "Tapir_Groom_Reaction",
                                               "Tapir_Happy_Jump", "Tapir_Idle_Loop", "Tapir_Idle_Loop",
                                               "Tapir_Idle_Loop", "Tapir_Idle_Loop", "Tapir_Idle_Loop",
                                               "Tapir_Idle_Tired", "Tapir_Jump_UpLong", "Tapir_Jump_UpLong",
                                               "Tapir_Jump_UpShort", "Tapir_Run_Loop", "Tapir_Sleep_Loop",
                                               "Tapir_Sleep_Loop", "Tapir_Sleep_Loop", "Tapir_Stop_Long",
                                               "Tapir_Stop_Mid", "Tapir_Stop_Short", "Tapir_Turn_Left",
                                               "Tapir_Turn_Right", "Tapir_Walk_Loop", "Tapir_Walk_Loop",
                                               "Tapir_Walk_Loop", "Tapir_Walk_Stroll"}));
    EXPECT_EQ(static_cast<ZKHavokBehavior const&>(*behavior).getNumAnimations(), 29);
    EXPECT_EQ(footstepTriggers, 12);

    // A clone shares the animations and has its own graph and character.
    ZKURefCountedPtr<IZKBehavior> const copy = behavior->clone(disc.resources, ZKEntityHandle(6u, nullptr), false);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->getPrimaryGraph(), behavior->getPrimaryGraph());
    EXPECT_EQ(copy->getPrimaryGraph()->getName(), "TapirBehavior");
    EXPECT_NE(copy->getCharacterForBehavior(), behavior->getCharacterForBehavior());
    EXPECT_EQ(copy->getCharacterForBehavior()->getSetup()->m_animationSkeleton->m_numBones, 22);
}

TEST(BehaviourSampleDiscTest, AMissingProjectOrCharacterLeavesNoGraphWithOneReport)
{
    BehaviourSampleDiscLoad disc;
    EXPECT_FALSE(disc.load(ZKEntityHandle(5u, nullptr), u"Animals/Tapir/Data/NoSuchProject.xml"));
    EXPECT_EQ(disc.errors.reports.size(), 1u);
    disc.errors.reports.clear();
    // A character file is no project.
    EXPECT_FALSE(disc.load(ZKEntityHandle(5u, nullptr), u"Animals/Tapir/Data/Tapir.xml"));
    EXPECT_EQ(disc.errors.reports.size(), 1u);
}

TEST(BehaviourSampleDiscTest, TheLightWeightComponentPlaysTheGraphOnTheEntitysPose)
{
    BehaviourSampleDiscLoad disc;
    ZKURefCountedPtr<IZKPropertyMap> const map = disc.maps.createPropertyMap(kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const entity(new ZKEntity(map));
    ASSERT_NO_FATAL_FAILURE(disc.giveAnimalModel(*entity));
    ZKEntityHandle const handle(entity.get(), nullptr);
    ZKURefCountedPtr<IZKBehavior> const behavior = disc.load(handle);
    ASSERT_TRUE(behavior);

    ZKURefCountedPtr<IZKBehaviorComponent> const component = disc.makeComponent(behavior, handle);
    ASSERT_TRUE(component);
    ZKStringToken const head("Head");
    std::vector<ZKUTransform> heads;
    int footsteps = 0;
    int headlooks = 0;
    for (int frame = 0; frame < 150; ++frame)
    {
        disc.bus.mSent.clear();
        component->update(1.0f / 30.0f);
        ZKUTransform placement = entity->getWorldTransform();
        component->generate(1.0f / 30.0f, placement);
        ZKUTransform bone;
        EXPECT_TRUE(component->getBoneTransform(head, bone));
        heads.push_back(bone);
        for (RecordingBus::Sent const& sent : disc.bus.mSent)
        {
            auto const* sound = dynamic_cast<ZKUMsgPlaySoundFromEntity const*>(sent.message.get());
            footsteps += sound != nullptr && sound->getSoundEvent() == ZKStringToken("Footstep") ? 1 : 0;
            headlooks += sent.message->getTypeId() == ZKAMsg::EnableAttentionTargetTracking ? 1 : 0;
        }
    }
    // Idle (2 s), the happy jump with its landing and look-about (1 s), grooming (1.5 s): one of each.
    EXPECT_EQ(footsteps, 1);
    EXPECT_EQ(headlooks, 1);
    ZKUTransform const& a = heads[30];
    ZKUTransform const& b = heads[90];
    float difference = 0.0f;
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            difference += std::abs(a(r, c) - b(r, c));
        }
    }
    EXPECT_GT(difference, 0.01f);
    EXPECT_TRUE(disc.errors.reports.empty());
}

TEST(BehaviourSampleDiscTest, TheRigScalesACharactersRagdollOnlyBeyondTheTolerance)
{
    BehaviourSampleDiscLoad disc;
    ZKURefCountedConstPtr<ZKGHKXResource> const rigFile = disc.resources.loadTypedConst<ZKGHKXResource>(
        ZKUResourceName(u"Animals/Tapir/Model/TapirRig"), true, kResourceTypeHkxContainer);
    ASSERT_TRUE(rigFile);
    ZKURefCountedPtr<ZKHavokRig> const rig(new ZKHavokRig(rigFile));
    struct Case
    {
        float scale;
        bool scaled;
    };
    float unscaledMass = 0.0f;
    for (Case const c : {Case{1.0f, false}, Case{1.004f, false}, Case{1.006f, true}})
    {
        hkbSimpleCharacter* const character = new hkbSimpleCharacter();
        auto* const setup = new hkbCharacterSetup();
        character->setSetup(setup);
        setup->removeReference();
        EXPECT_TRUE(rig->setRigData(*character, c.scale, false));
        hkaRagdollInstance const* ragdoll = character->getZKRagdollController()->getRagdoll();
        ASSERT_NE(ragdoll, nullptr);
        EXPECT_EQ(character->getSetup()->m_animationSkeleton->m_numBones, 22);
        EXPECT_NE(character->getSetup()->m_animationToRagdollSkeletonMapper, nullptr);
        float const mass = ragdoll->getRigidBodyOfBone(0)->getMass();
        if (c.scale == 1.0f)
        {
            unscaledMass = mass;
        }
        EXPECT_EQ(mass != unscaledMass, c.scaled) << c.scale;
        character->removeReference();
    }
}

// Thirty frames a second.
class BehaviourSampleDiscClock : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return 0.0f; }
    float getFrameDeltaInSeconds() const override { return 1.0f / 30.0f; }
    void update() override {}
};

// A mirror-tree state that writes what happens to it.
class BehaviourSampleDiscState : public IZKState
{
public:
    BehaviourSampleDiscState(std::string name, std::vector<std::string>& log)
        : mName(std::move(name)), mLog(log)
    {
    }
    void onEnter() override { mLog.push_back("entered " + mName); }
    void onUpdate() override {}
    void onExit() override { mLog.push_back("exited " + mName); }

private:
    std::string mName;
    std::vector<std::string>& mLog;
};

TEST(BehaviourSampleDiscTest, TheTapirsGraphMarksItsMirrorTreeAndTurnsItsHeadWithinLimits)
{
    BehaviourSampleDiscLoad disc;
    ZKURefCountedPtr<ZKEntity> const entity(new ZKEntity(disc.maps.createPropertyMap(kAllocBucketGeneral)));
    ASSERT_NO_FATAL_FAILURE(disc.giveAnimalModel(*entity));
    ZKEntityHandle const handle(entity.get(), nullptr);
    ZKURefCountedPtr<IZKBehavior> const behavior = disc.load(handle);
    ASSERT_TRUE(behavior);
    ZKURefCountedPtr<IZKBehaviorComponent> const made = disc.makeComponent(behavior, handle);
    auto* const component = dynamic_cast<ZKLightWeightBehaviorComponent*>(made.get());
    ASSERT_NE(component, nullptr);

    // The AI's tree: a state on each of the graph's three machines below its root.
    std::vector<std::string> log;
    ZKBehaviorTree tree;
    tree.setRoot(new ZKBehaviorNode(nullptr, ZKStringToken("Root")));
    std::vector<std::unique_ptr<BehaviourSampleDiscState>> states;
    for (char const* name : {"Idle", "Happy", "Groom"})
    {
        ZKBehaviorNode* const node = tree.getRoot()->createChild(ZKStringToken(name));
        states.push_back(
            std::make_unique<BehaviourSampleDiscState>(node->getFullName().getStr().c_str(), log));
        node->setBehaviorState(states.back().get());
    }
    tree.buildPreorderVector();
    tree.buildPostorderVector();

    // The camera's place in front of the animal, above and to its left; the head may pan 60 and
    // tilt 30 degrees at a tenth of a radian a frame.
    ZKHavokHeadLookTwist look(component, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, ZKStringToken("Head"),
                              {0.0f, 0.0f, 1.0f}, 60.0f, 30.0f, 2.0f, 0.5f, 0.25f);
    ASSERT_GE(look.getBoneIndex(), 0);
    BehaviourSampleDiscClock clock;
    float const maxTurn = 0.1f;
    float angles[2] = {0.0f, 0.0f};
    std::vector<std::string> deepest;
    for (int frame = 0; frame < 75; ++frame)
    {
        component->update(1.0f / 30.0f);
        ZKUTransform placement = entity->getWorldTransform();
        component->generate(1.0f / 30.0f, placement);
        // The consumer's frame: leave, then enter.
        component->updateBehaviorTree(tree.getRoot());
        for (ZKBehaviorNode* node : tree.getPostorder())
        {
            if (node->wasActive() && !node->isActive())
            {
                node->getBehaviorState()->onExit();
            }
        }
        for (ZKBehaviorNode* node : tree.getPreorder())
        {
            if (node->isActive() && !node->wasActive())
            {
                node->getBehaviorState()->onEnter();
            }
            node->endFrame();
        }
        std::string const name = component->getDeepestActiveNode()->getFullName().getStr().c_str();
        if (deepest.empty() || deepest.back() != name)
        {
            deepest.push_back(name);
        }

        ZKUVector2 twist(angles[0], angles[1]);
        look.calculateTwist(placement, {-3.0f, 2.0f, 4.0f}, twist, maxTurn, false, clock, 0.0f, 0.0f);
        EXPECT_LE(std::abs(twist.x), 57.3f * maxTurn + 0.01f) << frame;
        EXPECT_LE(std::abs(twist.y), 57.3f * maxTurn + 0.01f) << frame;
        angles[0] += twist.x;
        angles[1] += twist.y;
        look.clampTwist(angles);
        EXPECT_LE(std::abs(angles[0]), 60.0f);
        EXPECT_LE(std::abs(angles[1]), 30.0f);
    }
    // Idle for its loop (2 s), then the happy jump: Idle is left before Happy is entered.
    EXPECT_EQ(log, (std::vector<std::string>{"entered Root_Idle", "exited Root_Idle", "entered Root_Happy"}));
    EXPECT_EQ(deepest, (std::vector<std::string>{"Root_Idle", "Root_Happy"}));
    EXPECT_NE(angles[0], 0.0f) << "the head turned";

    // The graph's copy names its machines as the tree does (below the unnamed scale wrapper).
    ZKHavokBehaviorGraph const* const copy = component->getBehaviorGraph();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->getRootNode().children.size(), 1u);
    ZKHavokBehaviorGraph::BehaviorNode const& root = copy->getRootNode().children.front();
    EXPECT_EQ(root.name, ZKStringToken("Root"));
    std::vector<std::string> names;
    for (ZKHavokBehaviorGraph::BehaviorNode const& child : root.children)
    {
        names.emplace_back(child.name.getStr().c_str());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Root_Idle", "Root_Happy", "Root_Groom", "Root_Move", "Root_Eat",
                                               "Root_Drink", "Root_Sleep", "Root_Climb", "Root_Jump", "Root_Dive",
                                               "Root_Emerge"}));
    EXPECT_TRUE(disc.errors.reports.empty());
}

// The class name the kit's registry gives a live node ("" for the kit's own classes).
std::string BehaviourSampleDiscClassName(hkReferencedObject const& node)
{
    hkClass const* klass = hkBuiltinTypeRegistry::getInstance().getClassOfInstance(node);
    return klass ? klass->getName() : "";
}

TEST(BehaviourSampleDiscTest, TheIdleBlendsIntoTheStrollAndBackThroughTheEngineEffectOnTheGround)
{
    BehaviourSampleDiscLoad disc;
    ZKURefCountedPtr<IZKPropertyMap> const map = disc.maps.createPropertyMap(kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const entity(new ZKEntity(map));
    ZKEntityHandle const handle(entity.get(), nullptr);
    ZKURefCountedPtr<IZKBehavior> const behavior = disc.load(handle);
    ASSERT_TRUE(behavior) << (disc.errors.reports.empty() ? "" : disc.errors.reports.front());
    hkbBehaviorGraph const& graph = *behavior->getPrimaryGraph();

    // By class name in the loaded graph: the idle machine's two transitions run the blending effect and
    // the stroll runs under the align-surface modifier.
    std::vector<hkbGenerator*> nodes;
    hkbUtils::collectNodesLeafFirst(graph.getRootGenerator(), 0, nodes);
    int blendingTransitions = 0;
    int alignSurfaces = 0;
    hkbStateMachine* idleMachine = nullptr;
    for (hkbGenerator* node : nodes)
    {
        if (auto* machine = dynamic_cast<hkbStateMachine*>(node))
        {
            idleMachine = machine->getName() == "Idle" ? machine : idleMachine;
            for (hkbStateMachine::StateInfo const& state : machine->getStates())
                for (hkbStateMachine::TransitionInfo const& transition : state.m_transitions)
                    blendingTransitions += transition.m_transition != nullptr &&
                                           BehaviourSampleDiscClassName(*transition.m_transition) ==
                                               "ZKBlendingTransitionEffect";
        }
        if (auto* wrapper = dynamic_cast<hkbModifierGenerator*>(node))
            alignSurfaces += BehaviourSampleDiscClassName(*wrapper->getModifier()) == "ZKAlignSurfaceModifier";
    }
    EXPECT_EQ(blendingTransitions, 2);
    EXPECT_EQ(alignSurfaces, 1);
    ASSERT_NE(idleMachine, nullptr);

    // Played: the idle goes into the stroll and the stroll into the idle after it, each through the effect.
    ZKURefCountedPtr<IZKBehaviorComponent> const component = disc.makeComponent(behavior, handle);
    ASSERT_TRUE(component);
    std::set<std::pair<int, int>> blended;
    for (int frame = 0; frame < 60; ++frame)
    {
        component->update(1.0f / 30.0f);
        ZKUTransform placement = entity->getWorldTransform();
        component->generate(1.0f / 30.0f, placement);
        hkbStateMachine::ActiveTransitionInfo const& active = idleMachine->getActiveTransition();
        if (idleMachine->isTransitionActive() && active.m_transitionEffect != nullptr &&
            BehaviourSampleDiscClassName(*active.m_transitionEffect) == "ZKBlendingTransitionEffect")
            blended.insert({active.m_fromStateId, active.m_toStateId});
    }
    EXPECT_EQ(blended, (std::set<std::pair<int, int>>{{0, 1}, {1, 2}}));
    EXPECT_TRUE(disc.errors.reports.empty()) << disc.errors.reports.front();
}

// The tapir's energy on the disc's graph: it tires the idle (a blend of the alert and the tired
// stand), and on the move it chooses the walk or, above 0.9, the run. Asleep, each loop of the
// sleep clip enters the next of the two cycle states, which the AI's states follow.
TEST(BehaviourSampleDiscTest, TheTapirsEnergyTiresItsIdleAndChoosesItsGaitAndItsSleepLoopsEndCycles)
{
    BehaviourSampleDiscLoad disc;
    ZKURefCountedPtr<ZKEntity> const entity(new ZKEntity(disc.maps.createPropertyMap(kAllocBucketGeneral)));
    ZKEntityHandle const handle(entity.get(), nullptr);
    ZKURefCountedPtr<IZKBehavior> const behavior = disc.load(handle);
    ASSERT_TRUE(behavior) << (disc.errors.reports.empty() ? "" : disc.errors.reports.front());
    // A clip may share its machine's name: the machine is the one found.
    auto* const idle = BehaviourSampleDiscFind<hkbBlenderGenerator>(*behavior, "IdleByEnergy");
    auto* const move = BehaviourSampleDiscFind<hkbStateMachine>(*behavior, "Move");
    auto* const sleep = BehaviourSampleDiscFind<hkbStateMachine>(*behavior, "Sleep");
    ASSERT_TRUE(idle != nullptr && move != nullptr && sleep != nullptr);

    ZKURefCountedPtr<IZKBehaviorComponent> const component = disc.makeComponent(behavior, handle);
    ASSERT_TRUE(component);
    ZKStringToken const energy("Energy");
    auto const play = [&](float seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds * 30.0f + 0.5f); ++frame)
        {
            component->update(1.0f / 30.0f);
            ZKUTransform placement = entity->getWorldTransform();
            component->generate(1.0f / 30.0f, placement);
        }
    };

    // The tired stand's share: all of it at 0.1 and below, none from 0.4.
    struct Tiredness
    {
        float energy;
        float tired;
    } const idling[] = {{0.05f, 1.0f}, {0.25f, 0.5f}, {0.9f, 0.0f}};
    std::vector<hkReal> weights;
    for (Tiredness const& step : idling)
    {
        component->setVariableValue(energy, step.energy);
        play(0.1f);
        idle->computeEffectiveWeights(weights);
        ASSERT_EQ(weights.size(), 2u);
        EXPECT_NEAR(weights[0], step.tired, 1e-4f) << step.energy;
    }

    // Moving: walking at 0.9, running above it, walking again once its energy falls.
    component->addEvent(ZKStringToken("ToMove"));
    play(1.0f);
    EXPECT_EQ(move->getCurrentStateId(), 0);
    component->setVariableValue(energy, 0.95f);
    play(1.0f);
    EXPECT_EQ(move->getCurrentStateId(), 1);
    component->setVariableValue(energy, 0.6f);
    play(1.0f);
    EXPECT_EQ(move->getCurrentStateId(), 0);

    // Asleep: a cycle state for every 4 s loop of the sleep clip, alternating.
    component->addEvent(ZKStringToken("ToSleep"));
    std::vector<int> states;
    for (int second = 0; second < 13; ++second)
    {
        play(1.0f);
        if (states.empty() || states.back() != sleep->getCurrentStateId())
            states.push_back(sleep->getCurrentStateId());
    }
    EXPECT_EQ(states, (std::vector<int>{0, 1, 2, 1}));
    EXPECT_TRUE(disc.errors.reports.empty()) << disc.errors.reports.front();
}

// A known walk: set off at energy 0.6, the tapir gathers, turns and walks; each "SFX_Footstep"
// annotation of the walk clip that the clip's time crosses posts one "Footstep" on the animal, none
// lost at the loop's wrap or doubled in the blend into the walk, and nothing else steps meanwhile.
TEST(BehaviourSampleDiscTest, EachFootstepAnnotationTheWalkCrossesPostsOneStep)
{
    BehaviourSampleDiscLoad disc;
    ZKURefCountedPtr<ZKEntity> const entity(new ZKEntity(disc.maps.createPropertyMap(kAllocBucketGeneral)));
    ZKEntityHandle const handle(entity.get(), nullptr);
    ZKURefCountedPtr<IZKBehavior> const behavior = disc.load(handle);
    ASSERT_TRUE(behavior) << (disc.errors.reports.empty() ? "" : disc.errors.reports.front());
    auto* const walk = BehaviourSampleDiscFind<hkbClipGenerator>(*behavior, "Walk");
    ASSERT_NE(walk, nullptr);
    int const footstep = behavior->getPrimaryGraph()->getData().findEvent("SFX_Footstep");
    std::vector<float> annotations;
    for (hkbClipGenerator::Trigger const& trigger : walk->m_triggers)
        if (trigger.m_eventId == footstep)
            annotations.push_back(trigger.m_localTime);
    ASSERT_EQ(annotations, (std::vector<float>{0.3f, 0.9f}));
    float const loop = walk->getDurationLocalTime();
    ASSERT_NEAR(loop, 1.2f, 1e-4f);

    ZKURefCountedPtr<IZKBehaviorComponent> const component = disc.makeComponent(behavior, handle);
    ASSERT_TRUE(component);
    component->setVariableValue(ZKStringToken("Energy"), 0.6f);
    component->addEvent(ZKStringToken("ToMove"));
    // The annotations the clip's time passed over in a frame, from after where it was to where it is.
    auto const crossedBetween = [&](float from, float to)
    {
        int crossed = 0;
        for (float const at : annotations)
            crossed += (from < to) ? (at > from && at <= to) : (at > from || at <= to);
        return crossed;
    };
    int steps = 0;
    int crossed = 0;
    float walked = 0.0f;
    for (int frame = 0; frame < 180; ++frame)
    {
        disc.bus.mSent.clear();
        float const from = walk->getLocalTime();
        component->update(1.0f / 30.0f);
        ZKUTransform placement = entity->getWorldTransform();
        component->generate(1.0f / 30.0f, placement);
        float const to = walk->getLocalTime();
        if (to != from)
        {
            crossed += crossedBetween(from, to);
            walked += to > from ? to - from : to + loop - from;
        }
        for (RecordingBus::Sent const& sent : disc.bus.mSent)
        {
            auto const* sound = dynamic_cast<ZKUMsgPlaySoundFromEntity const*>(sent.message.get());
            steps += sound != nullptr && sound->getSoundEvent() == ZKStringToken("Footstep") ? 1 : 0;
        }
    }
    std::printf("[ steps    ] walked %.2f s of the walk clip: %d annotations crossed, %d steps\n", walked,
                crossed, steps);
    EXPECT_GT(walked, 2.0f * loop) << "at least two loops of the walk";
    EXPECT_GE(crossed, 2 * static_cast<int>(walked / loop)) << "two a loop";
    EXPECT_EQ(steps, crossed);
    EXPECT_TRUE(disc.errors.reports.empty()) << disc.errors.reports.front();
}

// Jumping for joy, the tapir's neck and head turn toward the AI's head-look target, 30 degrees to
// its side and up, within the node's limits; with the AI's switch off they stay straight.
TEST(BehaviourSampleDiscTest, TheHappyTapirTurnsItsHeadTowardItsHeadlookTargetWithinItsLimits)
{
    for (bool const on : {true, false})
    {
        BehaviourSampleDiscLoad disc;
        ZKURefCountedPtr<ZKEntity> const entity(
            new ZKEntity(disc.maps.createPropertyMap(kAllocBucketGeneral)));
        ZKEntityHandle const handle(entity.get(), nullptr);
        ZKURefCountedPtr<IZKBehavior> const behavior = disc.load(handle);
        ASSERT_TRUE(behavior) << (disc.errors.reports.empty() ? "" : disc.errors.reports.front());
        auto* const headlook = BehaviourSampleDiscFind<ZKHeadlookModifierTwo>(*behavior, "HappyLooking");
        ASSERT_NE(headlook, nullptr);

        ZKURefCountedPtr<IZKBehaviorComponent> const component = disc.makeComponent(behavior, handle);
        ASSERT_TRUE(component);
        // The head stands at (0, 1.55, 0.8) of the animal facing +z: the target lies 5 ahead of it
        // and tan 30 degrees of that to the side and up.
        float const side = 5.0f * std::tan(30.0f * 3.14159265f / 180.0f);
        component->setVariableValue(ZKStringToken("TargetHeadlookX"), -side);
        component->setVariableValue(ZKStringToken("TargetHeadlookY"), 1.55f + side);
        component->setVariableValue(ZKStringToken("TargetHeadlookZ"), 5.8f);
        component->setVariableValueBool(ZKStringToken("HeadlookSwitch"), on);
        component->addEvent(ZKStringToken("TouchStart"));
        float largestPan = 0.0f;
        float largestTilt = 0.0f;
        for (int frame = 0; frame < 27; ++frame)
        {
            component->update(1.0f / 30.0f);
            ZKUTransform placement = entity->getWorldTransform();
            component->generate(1.0f / 30.0f, placement);
            largestPan = std::max(largestPan, std::abs(headlook->m_anglePan));
            largestTilt = std::max(largestTilt, std::abs(headlook->m_angleTilt));
        }
        if (on)
        {
            // Within the jump's 0.9 s it turns most of the way, never past the target.
            EXPECT_GT(std::abs(headlook->m_anglePan), 15.0f);
            EXPECT_LE(largestPan, 35.0f);
            EXPECT_GT(std::abs(headlook->m_angleTilt), 10.0f);
            EXPECT_LE(largestTilt, 30.0f);
        }
        else
        {
            EXPECT_EQ(largestPan, 0.0f);
            EXPECT_EQ(largestTilt, 0.0f);
        }
        EXPECT_TRUE(disc.errors.reports.empty()) << disc.errors.reports.front();
    }
}

// Set off toward a target to its left, the tapir (under the full component, its root motion moving
// it) first turns on the spot until it faces the target, and only then walks. Walking, a target
// moved to its left again turns its heading through the steering node, never faster than the node's
// maximum rate, until it faces the target.
TEST(BehaviourSampleDiscTest, SetOffTheTapirTurnsOnTheSpotToFaceItsTargetThenSteersWithinItsTurnRate)
{
    BehaviourSampleDiscLoad disc;
    ZKURefCountedPtr<IZKPropertyMap> const map = disc.maps.createPropertyMap(kAllocBucketGeneral);
    map->setProperty(kEntityScaleToken, 1.0f, kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const entity(new ZKEntity(map));
    ZKEntityHandle const handle(entity.get(), nullptr);
    ZKURefCountedPtr<IZKBehavior> const behavior = disc.load(handle);
    ASSERT_TRUE(behavior) << (disc.errors.reports.empty() ? "" : disc.errors.reports.front());
    auto* const move = BehaviourSampleDiscFind<hkbStateMachine>(*behavior, "Move");
    auto* const steering = BehaviourSampleDiscFind<ZKLocomotionModifierTwo>(*behavior, "WalkSteering");
    ASSERT_TRUE(move != nullptr && steering != nullptr);

    ZKURefCountedPtr<IZKBehaviorComponent> const component =
        disc.makeComponent(behavior, handle, kControllerBehavior);
    ASSERT_TRUE(component);
    hkbSimpleCharacter& character = *behavior->getCharacterForBehavior();
    constexpr float kDegrees = 57.29578f;
    auto const heading = [&character]
    {
        hkVector4 const f = character.getWorldFromModel().m_rotation.rotate({0.0f, 0.0f, 1.0f, 0.0f});
        return std::atan2(f.x, f.z) * kDegrees;
    };
    // The target far off, so that the ribcage's offset from the pelvis hardly matters.
    auto const facingError = [&](float x, float z)
    {
        hkVector4 const at = character.getWorldFromModel().m_translation;
        return std::remainder(std::atan2(x - at.x, z - at.z) * kDegrees - heading(), 360.0f);
    };
    auto const target = [&](float x, float z)
    {
        component->setVariableValue(ZKStringToken("TargetX"), x);
        component->setVariableValue(ZKStringToken("TargetY"), 0.0f);
        component->setVariableValue(ZKStringToken("TargetZ"), z);
    };
    auto const frame = [&]
    {
        component->update(1.0f / 30.0f);
        ZKUTransform placement = entity->getWorldTransform();
        component->generate(1.0f / 30.0f, placement);
        entity->setWorldTransform(placement, false);
    };

    // Facing +z, its left is +x; tired enough to walk.
    component->setVariableValue(ZKStringToken("Energy"), 0.5f);
    target(50.0f, 0.0f);
    component->addEvent(ZKStringToken("ToMove"));
    int frames = 0;
    frame();
    ASSERT_EQ(move->getCurrentStateId(), 2) << "turning first";
    hkVector4 const start = character.getWorldFromModel().m_translation;
    while (move->getCurrentStateId() == 2 && frames < 300)
    {
        frame();
        ++frames;
    }
    EXPECT_EQ(move->getCurrentStateId(), 0) << "walking once it faces its target, after " << frames << " frames";
    EXPECT_GT(frames, 6) << "after a pause";
    EXPECT_GT(heading(), 60.0f);
    EXPECT_LT(std::abs(facingError(50.0f, 0.0f)), 5.0f);
    hkVector4 const turned = character.getWorldFromModel().m_translation;
    EXPECT_LT(std::hypot(turned.x - start.x, turned.z - start.z), 0.05f) << "on the spot";

    // Walking toward +x, its left is -z: the steering turns it there at no more than its maximum rate.
    target(turned.x, turned.z - 50.0f);
    float largestStep = 0.0f;
    float before = heading();
    for (int i = 0; i < 150; ++i)
    {
        frame();
        largestStep = std::max(largestStep, std::abs(std::remainder(heading() - before, 360.0f)));
        before = heading();
    }
    EXPECT_EQ(move->getCurrentStateId(), 0);
    EXPECT_GT(steering->getCachedMaxTurnRate(), 0.0f);
    EXPECT_GT(largestStep, 0.5f);
    EXPECT_LE(largestStep, steering->getCachedMaxTurnRate() * kDegrees / 30.0f) << "in radians a second";
    EXPECT_LT(std::abs(facingError(turned.x, turned.z - 50.0f)), 5.0f) << "settled on its target";
    EXPECT_TRUE(disc.errors.reports.empty()) << disc.errors.reports.front();
}

// Switched to dynamic, the tapir's ragdoll (its rig's, from the disc) falls under gravity onto the
// ground and comes to rest there; a speed trigger watching it raises its event once it has settled
// and again a second later.
TEST(BehaviourSampleDiscTest, TheTapirsRagdollFallsOntoTheGroundAndTheSpeedTriggerSeesItSettle)
{
    BehaviourSampleDiscLoad disc;
    ZKURefCountedPtr<IZKBehavior> const behavior = disc.load(ZKEntityHandle(5u, nullptr));
    ASSERT_TRUE(behavior) << (disc.errors.reports.empty() ? "" : disc.errors.reports.front());
    hkbSimpleCharacter& character = *behavior->getCharacterForBehavior();
    ZKRagdollController& controller = *character.getZKRagdollController();
    hkaRagdollInstance const* const ragdoll = controller.getRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    hkaSkeleton const& skeleton = *character.getSetup()->m_animationSkeleton;

    // The ground: a fixed box whose top lies at height 0.
    hkpWorld* const world = new hkpWorld(hkpWorldCinfo());
    hkpRigidBodyCinfo ground;
    ground.m_shape = new hkpBoxShape({20.0f, 1.0f, 20.0f, 0.0f});
    ground.m_position = {0.0f, -1.0f, 0.0f, 0.0f};
    ground.m_motionType = hkpMotion::MOTION_FIXED;
    auto* const floor = new hkpRigidBody(ground);
    ground.m_shape->removeReference();
    world->addEntity(floor);
    hkbContext context;
    context.m_character = &character;
    context.m_world = world;
    character.getWorldFromModel().setIdentity();
    character.getWorldFromModel().m_translation = {0.0f, 0.5f, 0.0f, 0.0f};
    hkbGeneratorOutput output(skeleton.m_numBones);
    for (int bone = 0; bone < skeleton.m_numBones; ++bone)
        output.accessPoseLocal()[bone] = skeleton.m_referencePose[bone];
    output.getWorldFromModel() = character.getWorldFromModel();

    ZKRagdollSpeedTrigger trigger;
    trigger.m_eventWhenUnderMinThreshold = 0;
    trigger.activate(context);
    constexpr float kStep = 1.0f / 30.0f;
    float highest = -1.0f;
    float lowest = 10.0f;
    std::vector<int> rested;
    float restedAt = -1.0f;
    for (int frame = 0; frame < 240; ++frame)
    {
        controller.preGenerate(kStep, context, output);
        // Keyframed onto the standing pose for a moment, then let go, as the graph's ragdoll state
        // lets it go: under the powered controller, with no joint driven.
        if (frame >= 3)
        {
            controller.setPoweredControllerEnabled(true);
            controller.setRagdollMotionType(hkpMotion::MOTION_DYNAMIC);
        }
        controller.postGenerate(kStep, context, output);
        world->stepDeltaTime(kStep);
        hkbEventQueue queue;
        trigger.updateWithQueue(context, kStep, queue);
        trigger.modify(context, output);
        float const root = ragdoll->getRigidBodyOfBone(0)->getPosition().y;
        for (hkbEvent e; queue.dequeue(e);)
        {
            restedAt = rested.empty() ? root : restedAt;
            rested.push_back(frame);
        }
        highest = frame == 2 ? root : highest;
        for (hkpRigidBody const* body : ragdoll->getRigidBodyArray())
            lowest = std::min(lowest, body->getPosition().y);
    }
    EXPECT_EQ(ragdoll->getRigidBodyOfBone(0)->getMotionType(), hkpMotion::MOTION_DYNAMIC);
    EXPECT_LT(ragdoll->getRigidBodyOfBone(0)->getPosition().y, highest - 0.2f) << "it fell";
    EXPECT_GT(lowest, -0.1f) << "onto the ground, not through it";
    ASSERT_GE(rested.size(), 2u);
    EXPECT_NEAR(restedAt, ragdoll->getRigidBodyOfBone(0)->getPosition().y, 0.02f) << "not before it has settled";
    EXPECT_NEAR((rested[1] - rested[0]) * kStep, 1.0f, 2.0f * kStep) << "again a second later";

    controller.setControllerEnabled(false);
    world->removeEntity(floor);
    floor->removeReference();
    world->removeReference();
    EXPECT_TRUE(disc.errors.reports.empty()) << disc.errors.reports.front();
}

// In the running game, the tapir's first move: its gait node raises the band event of the energy
// the AI wrote into the graph once as the move starts and again every half second while it walks.
TEST(BehaviourSampleDiscTest, InTheGameTheTapirsGaitRaisesTheBandOfTheAIsEnergyAtTheMovesStartThenEveryHalfSecond)
{
    SampleDiscServices start;
    UntilClockSAL frames;
    SAL::setInstance(&frames);
    {
        QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
        struct Send
        {
            float at;
            std::string event;
            float energy;
        };
        std::vector<Send> sends;
        int lastBand = -1;
        float lastSamples = 0.0f;
        bool moved = false;
        float movedAt = 0.0f;
        float endedAt = -1.0f;
        frames.until = [&]
        {
            IZKEntity* const animal = sampleExhibitEntity(services, "Animal");
            auto const* const held =
                animal != nullptr ? animal->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken)
                                  : nullptr;
            auto* const component = held != nullptr ? dynamic_cast<ZKBehaviorComponentBase*>(held->get()) : nullptr;
            hkbBehaviorGraph const* const graph = component != nullptr ? component->getPrimaryGraph() : nullptr;
            auto* const gait = graph != nullptr ? BehaviourSampleDiscFind<ZKEnergyModifier>(*graph, "MoveGait") : nullptr;
            if (gait == nullptr)
                return false;
            float const now = services.getGameTime().getTimeSinceStartup();
            if (!gait->m_isActiveFlag)
            {
                if (moved)
                    endedAt = now;
                return moved;
            }
            if (!moved)
                movedAt = now;
            moved = true;
            int const band = gait->m_currentGaitIndex;
            float const samples = band >= 0 ? gait->getThreshold(band).m_numSamples : 0.0f;
            // A send starts the band's count again.
            if (band >= 0 && (band != lastBand || samples < lastSamples))
            {
                float energy = -1.0f;
                component->getVariableValue("Energy", energy);
                sends.push_back({now, component->getEventName(gait->getThreshold(band).m_event), energy});
            }
            lastBand = band;
            lastSamples = samples;
            return false;
        };
        EXPECT_EQ(runGameChoosingSlotZero(services, 1500), 0);
        frames.until = nullptr;

        ASSERT_GT(endedAt, 0.0f) << "the first move ends within the run";
        float const walked = endedAt - movedAt;
        ASSERT_GT(walked, 1.0f);
        ASSERT_FALSE(sends.empty());
        EXPECT_EQ(sends.front().at, movedAt) << "at the move's first frame";
        // One at the start, then one each time more than half a second has passed since the last:
        // on the 33 ms clock, every 16th frame while the move lasts (none on the frame it ends).
        float const period = 16 * 0.033f;
        EXPECT_EQ(sends.size(), static_cast<std::size_t>(std::floor((walked - 0.0165f) / period)) + 1u);
        for (std::size_t i = 0; i < sends.size(); ++i)
        {
            // The disc's animal is tired below the run's 0.9: it walks.
            EXPECT_LE(sends[i].energy, 0.9f);
            EXPECT_GT(sends[i].energy, 0.0f);
            EXPECT_EQ(sends[i].event, "WalkGait") << i;
            if (i > 0)
            {
                EXPECT_GT(sends[i].at - sends[i - 1].at, 0.5f) << i;
                EXPECT_LT(sends[i].at - sends[i - 1].at, 0.5f + 0.034f) << i;
            }
        }
        EXPECT_EQ(services.getReportCount(), 0u);
    }
    SAL::setInstance(&start.sal);
}

// In the exhibit, the lawn in front of the box rock's far face and the rock's top are joined by one
// jump bridge, and a route from one to the other leaps it. The animal at the route's jump, given
// the jump's event as its movement gives it, enters its graph's jump state once, leaves the ground
// and lands on the rock's top at the route's landing point.
TEST(BehaviourSampleDiscTest, InTheExhibitTheTapirLeapsTheRoutesJumpOntoTheRocksTop)
{
    SteppedClock const stepped(33);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_EQ(runGameChoosingSlotZero(services, 200), 0);

    ZKUVector3 const lawn(7.5f, 0.0f, 11.5f);
    ZKUVector3 const top(5.0f, 1.0f, 9.0f);
    ZKNavRoute route(nullptr, 1.0f, false, false);
    eNavSystemPathCodes code = kNavPathPartial;
    ASSERT_TRUE(services.getNavigation().generateRoute(lawn, top, route, code, kNavShapeLand, kNavShapeLand, 0.5f, 1,
                                                       ZKUVector3(0.0f, 0.0f, 1.0f), true));
    EXPECT_EQ(code, kNavPathFound);
    ASSERT_EQ(route.getBridgeInfos().size(), 1u);
    ZKNavRoute::RouteBridgeInfo const jump = route.getBridgeInfos().front();
    ASSERT_NE(jump.bridge, nullptr);
    EXPECT_EQ(jump.bridge->mType, kNavBridgeJump);
    EXPECT_TRUE(jump.bridge->mFrom->mInteractable && jump.bridge->mTo->mInteractable) << "a jump transition";
    // The bridge runs from the step down to the lawn; the route takes it the other way, up.
    EXPECT_EQ(jump.relation, kNavRelationBackward);
    EXPECT_LT(jump.start.y, 0.2f) << "on the lawn";
    EXPECT_NEAR(jump.end.y, 1.0f, 1e-3f);
    route.setRouteState(kNavRouteFinished);

    IZKEntity* const animal = sampleExhibitEntity(services, "Animal");
    ASSERT_NE(animal, nullptr);
    IZKPhysicsComponent* const physics = IZKPhysicsComponent::of(*animal);
    auto const* const held = animal->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken);
    ASSERT_TRUE(physics != nullptr && held != nullptr && *held);
    auto* const component = dynamic_cast<ZKHavokBehaviorComponent*>(held->get());
    ASSERT_NE(component, nullptr);
    auto* const root = BehaviourSampleDiscFind<hkbStateMachine>(*component->getPrimaryGraph(), "Root");
    ASSERT_NE(root, nullptr);

    // At the take-off, facing the landing.
    ZKUVector3 forward = jump.end - jump.start;
    forward.y = 0.0f;
    forward = forward.normalized();
    // A route planned with the animal's graph takes off as far before the landing as its longest
    // leap reaches, at the animal's scale.
    ZKUVector3 takeOffPoint;
    ASSERT_TRUE(component->accessSample("StandJumpUpBlend", takeOffPoint, forward, jump.end));
    EXPECT_NEAR((jump.end - takeOffPoint).length(), 2.2f * animal->getFloat(kEntityScaleToken, 1.0f), 0.01f);
    ZKUVector3 const up(0.0f, 1.0f, 0.0f);
    ZKUTransform placement = animal->getWorldTransform();
    placement.setCol(0, up.cross(forward));
    placement.setCol(1, up);
    placement.setCol(2, forward);
    placement.setTranslation(jump.start);
    animal->setWorldTransform(placement, true);
    physics->syncIntoPhysics();
    component->snapTo(jump.start, forward);
    component->generate(1.0f / 30.0f, placement);
    float const takeOff = placement.getTranslation().y;
    component->setVariableValue(ZKStringToken("TargetX"), jump.end.x);
    component->setVariableValue(ZKStringToken("TargetY"), jump.end.y);
    component->setVariableValue(ZKStringToken("TargetZ"), jump.end.z);
    component->addEvent(ZKStringToken("JumpUp"));

    auto const stateName = [root]
    {
        for (hkbStateMachine::StateInfo const& state : root->getStates())
            if (state.m_stateId == root->getCurrentStateId())
                return state.m_name;
        return std::string();
    };
    std::vector<std::string> entered;
    float highest = 0.0f;
    for (int frame = 0; frame < 45; ++frame)
    {
        component->update(1.0f / 30.0f);
        component->generate(1.0f / 30.0f, placement);
        animal->setWorldTransform(placement, false);
        if (entered.empty() || entered.back() != stateName())
            entered.push_back(stateName());
        highest = std::max(highest, placement.getTranslation().y);
    }
    EXPECT_EQ(entered, std::vector<std::string>{"Jump"}) << "entered once, and in it still";
    auto* const height = BehaviourSampleDiscFind<ZKJumpModifier>(*component->getPrimaryGraph(), "JumpUp");
    ASSERT_NE(height, nullptr);
    EXPECT_NEAR(height->m_jumpBlendValue, (jump.end.y - takeOff) / 1.5f, 1e-3f) << "its rise, of the highest leap's 1.5";
    EXPECT_GT(highest, 1.1f) << "in the air above the step";
    ZKUVector3 const landed = placement.getTranslation();
    EXPECT_NEAR(landed.y, 1.0f, 0.1f) << "on the rock's top";
    EXPECT_LT(std::hypot(landed.x - jump.end.x, landed.z - jump.end.z), 0.5f) << "at the route's landing point";
    // The route's end of the jump takes it back to moving.
    component->addEvent(ZKStringToken("GoBackLocomotion"));
    component->update(1.0f / 30.0f);
    component->generate(1.0f / 30.0f, placement);
    EXPECT_EQ(stateName(), "Move");
    EXPECT_EQ(services.getReportCount(), 0u);
}

// The exhibit's animal is shown at its own scale: its graph holds one scale modifier, at its root,
// at the animal's "EntityScale".
TEST(BehaviourSampleDiscTest, InTheExhibitTheTapirsGraphScalesItAtItsOwnScale)
{
    SteppedClock const stepped(33);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_EQ(runGameChoosingSlotZero(services, 600), 0);

    IZKEntity* const animal = sampleExhibitEntity(services, "Animal");
    ASSERT_NE(animal, nullptr);
    float const scale = animal->getFloat(kEntityScaleToken, 0.0f);
    EXPECT_EQ(scale, 1.15f) << "the description's scale, over its family's";
    auto const* const held = animal->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken);
    ASSERT_TRUE(held != nullptr && *held);
    auto* const component = dynamic_cast<ZKHavokBehaviorComponent*>(held->get());
    ASSERT_NE(component, nullptr);
    hkbBehaviorGraph const& graph = *component->getPrimaryGraph();
    std::vector<hkbGenerator*> nodes;
    hkbUtils::collectNodesLeafFirst(graph.getRootGenerator(), 0, nodes);
    std::vector<ZKScaleModifier const*> scales;
    for (hkbGenerator* node : nodes)
        if (auto* wrapper = dynamic_cast<hkbModifierGenerator*>(node))
            if (auto const* scale = dynamic_cast<ZKScaleModifier const*>(wrapper->getModifier()))
                scales.push_back(scale);
    ASSERT_EQ(scales.size(), 1u);
    EXPECT_EQ(scales.front(), component->getScaleModifier());
    EXPECT_FLOAT_EQ(scales.front()->m_scale, scale);
    auto const* const root = dynamic_cast<hkbModifierGenerator const*>(graph.getRootGenerator());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getModifier(), scales.front()) << "at the graph's root";

    // Its ragdoll's shapes are the rig file's, grown by its scale: every capsule's radius.
    ZKURefCountedConstPtr<ZKGHKXResource> const rigFile =
        services.getResourceSystem().getResourceManager().loadTypedConst<ZKGHKXResource>(
        ZKUResourceName(u"Animals/Tapir/Model/TapirRig"), true, kResourceTypeHkxContainer);
    ASSERT_TRUE(rigFile);
    ZKURefCountedPtr<ZKHavokRig> const rig(new ZKHavokRig(rigFile));
    hkbSimpleCharacter* const unscaled = new hkbSimpleCharacter();
    auto* const setup = new hkbCharacterSetup();
    unscaled->setSetup(setup);
    setup->removeReference();
    ASSERT_TRUE(rig->setRigData(*unscaled, 1.0f, false));
    hkaRagdollInstance const* const fromFile = unscaled->getZKRagdollController()->getRagdoll();
    hkaRagdollInstance const* const shown = component->getCharacter()->getZKRagdollController()->getRagdoll();
    ASSERT_TRUE(fromFile != nullptr && shown != nullptr);
    ASSERT_EQ(shown->getRigidBodyArray().size(), fromFile->getRigidBodyArray().size());
    int capsules = 0;
    for (std::size_t i = 0; i < shown->getRigidBodyArray().size(); ++i)
    {
        hkpShape const* const file = fromFile->getRigidBodyArray()[i]->getShape();
        hkpShape const* const grown = shown->getRigidBodyArray()[i]->getShape();
        ASSERT_EQ(grown->getType(), file->getType()) << i;
        if (file->getType() != HK_SHAPE_CAPSULE)
            continue;
        ++capsules;
        EXPECT_NEAR(static_cast<hkpCapsuleShape const*>(grown)->getRadius(),
                    static_cast<hkpCapsuleShape const*>(file)->getRadius() * 1.15f, 1e-4f)
            << i;
    }
    EXPECT_GE(capsules, 4) << "spine, neck, head and legs";
    unscaled->removeReference();
    EXPECT_EQ(services.getReportCount(), 0u);
}

namespace
{
// The ragdoll's bones and the animation bones that the rig's mapper makes them follow.
struct BehaviourSampleDiscRidden
{
    char const* ragdollBone;
    char const* animationBone;
};
constexpr BehaviourSampleDiscRidden kRiddenBones[] = {
    {"Pelvis", "Pelvis"},
    {"Spine", "Spine1"},
    {"Chest", "Spine2"},
    {"Neck", "Neck"},
    {"Head", "Head"},
    {"Tail", "Tail1"},
    {"FrontLeftLeg", "FrontLeftUpper"},
    {"FrontRightLeg", "FrontRightUpper"},
    {"BackLeftLeg", "BackLeftUpper"},
    {"BackRightLeg", "BackRightUpper"},
};

// The exhibit animal's full behaviour component; null before the exhibit has it.
ZKHavokBehaviorComponent* behaviourSampleDiscAnimal(QXServiceLayer const& services)
{
    IZKEntity* const animal = sampleExhibitEntity(services, "Animal");
    auto const* const held =
        animal != nullptr
            ? animal->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken)
            : nullptr;
    return held != nullptr ? dynamic_cast<ZKHavokBehaviorComponent*>(held->get()) : nullptr;
}

// The height of the exhibit's floor (the first world body a ray down meets) under a point.
float behaviourSampleDiscGroundUnder(QXServiceLayer const& services, ZKUVector3 const& at)
{
    IZKSetting* const setting = services.getSettingManager().getSetting();
    float fraction = -1.0f;
    ZKUVector3 normal;
    if (setting == nullptr || setting->getRayCast() == nullptr ||
        !setting->getRayCast()->castRay(kCollisionLayerRayCollidesWithOnlyWorld,
                                        ZKUVector3(at.x, at.y + 0.5f, at.z),
                                        ZKUVector3(at.x, at.y - 20.0f, at.z), fraction, normal))
    {
        return -100.0f;
    }
    return at.y + 0.5f - fraction * 20.5f;
}

// The height of the lowest point of a ragdoll body's surface (a sphere, a capsule or a box with its
// shell, moved by translate wrappers), taken at its points, not at its box, which a tilted capsule's
// ends overhang.
float behaviourSampleDiscLowest(hkpShape const& shape,
                                std::function<hkVector4(hkVector4 const&)> const& toWorld)
{
    switch (shape.getType())
    {
    case HK_SHAPE_SPHERE:
        return toWorld({0.0f, 0.0f, 0.0f, 0.0f}).y - static_cast<hkpSphereShape const&>(shape).getRadius();
    case HK_SHAPE_CAPSULE:
    {
        auto const& capsule = static_cast<hkpCapsuleShape const&>(shape);
        return std::min(toWorld(capsule.getVertex(0)).y, toWorld(capsule.getVertex(1)).y) -
               capsule.getRadius();
    }
    case HK_SHAPE_BOX:
    {
        auto const& box = static_cast<hkpBoxShape const&>(shape);
        hkVector4 const& h = box.getHalfExtents();
        float lowest = 100.0f;
        for (int corner = 0; corner < 8; ++corner)
            lowest = std::min(
                lowest,
                toWorld({corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z, 0.0f}).y);
        return lowest - box.getRadius();
    }
    case HK_SHAPE_CONVEX_TRANSLATE:
    case HK_SHAPE_CONVEX_TRANSFORM:
    {
        auto const& moved = static_cast<hkpConvexTransformShape const&>(shape);
        hkTransform const placed = moved.getTransform();
        return behaviourSampleDiscLowest(*moved.getChildShape(), [&](hkVector4 const& p)
                                         { return toWorld(placed.transformPoint(p)); });
    }
    default:
        ADD_FAILURE() << "a ragdoll shape of type " << shape.getType();
        return -100.0f;
    }
}
} // namespace

// The exhibit's animal in the running game: its ragdoll, keyframed, rides the bones it follows on
// frames 300 and 600, each body where its bone stood in the pose the graph made on the frame before
// (the physics step that takes it there opens the next frame).
TEST(BehaviourSampleDiscTest, InTheExhibitTheTapirsRagdollRidesItsBones)
{
    SteppedClock const stepped(QXGame::kFrameRateCap);
    SampleDiscServices start;
    UntilClockSAL frames;
    SAL::setInstance(&frames);
    {
        QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
        constexpr int kChecked[] = {300, 600};
        int frame = 0;
        // Where each followed bone stood on the frame before.
        std::vector<ZKUVector3> posed(std::size(kRiddenBones));
        struct Ride
        {
            int frame;
            std::string bone;
            hkpMotion::MotionType motion;
            float offPose;
        };
        std::vector<Ride> rides;
        frames.until = [&]
        {
            ++frame;
            bool const before =
                std::find(std::begin(kChecked), std::end(kChecked), frame + 1) != std::end(kChecked);
            bool const checked =
                std::find(std::begin(kChecked), std::end(kChecked), frame) != std::end(kChecked);
            ZKHavokBehaviorComponent* const component =
                before || checked ? behaviourSampleDiscAnimal(services) : nullptr;
            if (component == nullptr)
                return frame >= kChecked[std::size(kChecked) - 1];
            if (before)
            {
                for (std::size_t k = 0; k < std::size(kRiddenBones); ++k)
                {
                    ZKUTransform bone;
                    EXPECT_TRUE(
                        component->getBoneTransform(ZKStringToken(kRiddenBones[k].animationBone), bone))
                        << kRiddenBones[k].animationBone;
                    posed[k] = bone.getTranslation();
                }
                return false;
            }
            hkaRagdollInstance* const ragdoll =
                component->getCharacter()->getZKRagdollController()->getRagdoll();
            for (int i = 0; ragdoll != nullptr && i < ragdoll->getNumBones(); ++i)
            {
                std::string const name = ragdoll->getSkeleton()->m_bones[i]->m_name;
                hkVector4 const at = ragdoll->getRigidBodyOfBone(i)->getPosition();
                float off = 100.0f;
                for (std::size_t k = 0; k < std::size(kRiddenBones); ++k)
                    off = name == kRiddenBones[k].ragdollBone
                              ? (ZKUVector3(at.x, at.y, at.z) - posed[k]).length()
                              : off;
                rides.push_back({frame, name, ragdoll->getRigidBodyOfBone(i)->getMotionType(), off});
            }
            return frame >= kChecked[std::size(kChecked) - 1];
        };
        EXPECT_EQ(runGameChoosingSlotZero(services, kChecked[std::size(kChecked) - 1] + 30), 0);
        frames.until = nullptr;

        ZKHavokBehaviorComponent* const component = behaviourSampleDiscAnimal(services);
        ASSERT_NE(component, nullptr);
        hkaRagdollInstance* const ragdoll = component->getCharacter()->getZKRagdollController()->getRagdoll();
        ASSERT_NE(ragdoll, nullptr);
        EXPECT_EQ(ragdoll->getWorld(), services.getPhysicsWorld().getWorld()) << "in the program's world";
        // Every body on both frames, each following the bone the rig's mapper names for it.
        ASSERT_EQ(rides.size(), std::size(kChecked) * std::size(kRiddenBones));
        for (Ride const& ride : rides)
        {
            EXPECT_EQ(ride.motion, hkpMotion::MOTION_KEYFRAMED) << ride.bone << " on frame " << ride.frame;
            EXPECT_LT(ride.offPose, 0.02f) << ride.bone << " on frame " << ride.frame;
        }
        EXPECT_EQ(services.getReportCount(), 0u);
    }
    SAL::setInstance(&start.sal);
}

// The exhibit's animal in the running game, let go as the graph's ragdoll node lets it go (powered,
// no joint driven, every body dynamic): the ragdoll falls onto the exhibit's ground and comes to
// rest there, every body on the ground and none through it; a speed trigger watching it raises its
// event once it has settled and again each time more than a second has passed.
TEST(BehaviourSampleDiscTest, InTheExhibitTheTapirsRagdollFallsOntoTheGroundWhenLetGo)
{
    // On the stepped clock the animal stands at the same place and in the same pose at the let-go,
    // however busy the machine.
    SteppedClock const stepped(QXGame::kFrameRateCap);
    SampleDiscServices start;
    UntilClockSAL frames;
    SAL::setInstance(&frames);
    {
        QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
        constexpr int kLetGo = 600;
        constexpr int kWatched = 10 * 30;
        constexpr float kStep = QXGame::kFrameRateCap / 1000.0f;
        int frame = 0;
        ZKHavokBehaviorComponent* component = nullptr;
        ZKRagdollSpeedTrigger trigger;
        trigger.m_eventWhenUnderMinThreshold = 7;
        std::unique_ptr<hkbGeneratorOutput> triggerOutput;
        std::vector<int> rested;
        float rootAtFirstRest = -1.0f;
        float highestAtLetGo = -1.0f;
        auto const context = [&]
        {
            hkbContext context;
            context.m_character = component->getCharacter();
            context.m_behavior = component->getPrimaryGraph();
            context.m_world = services.getPhysicsWorld().getWorld();
            return context;
        };
        frames.until = [&]
        {
            ++frame;
            if (frame < kLetGo)
                return false;
            component = component != nullptr ? component : behaviourSampleDiscAnimal(services);
            if (component == nullptr)
                return true;
            hkaRagdollInstance* const ragdoll =
                component->getCharacter()->getZKRagdollController()->getRagdoll();
            if (frame == kLetGo)
            {
                // As the graph's ragdoll state lets it go, from the graph's root.
                auto* const letGo = new ZKRagdollModifier();
                letGo->m_enablePoweredController = true;
                letGo->m_poweredBoneWeights.assign(static_cast<std::size_t>(ragdoll->getNumBones()), 0.0f);
                letGo->m_enableRigidBodyController = false;
                letGo->m_setCharacterToDynamic = true;
                hkbBehaviorGraph* const graph = component->getPrimaryGraph();
                auto* const root = new hkbModifierGenerator(graph->getRootGenerator(), letGo);
                graph->setRootGenerator(root);
                root->removeReference();
                letGo->removeReference();
                triggerOutput = std::make_unique<hkbGeneratorOutput>(component->getAnimationBoneCount());
                trigger.activate(context());
                for (hkpRigidBody const* body : ragdoll->getRigidBodyArray())
                    highestAtLetGo = std::max(highestAtLetGo, body->getPosition().y);
                return false;
            }
            hkbEventQueue queue;
            trigger.updateWithQueue(context(), kStep, queue);
            trigger.modify(context(), *triggerOutput);
            for (hkbEvent event; queue.dequeue(event);)
            {
                EXPECT_EQ(event.getId(), 7);
                rootAtFirstRest =
                    rested.empty() ? ragdoll->getRigidBodyOfBone(0)->getPosition().y : rootAtFirstRest;
                rested.push_back(frame);
            }
            return frame >= kLetGo + kWatched;
        };
        EXPECT_EQ(runGameChoosingSlotZero(services, kLetGo + kWatched + 30), 0);
        frames.until = nullptr;

        ASSERT_NE(component, nullptr);
        ASSERT_EQ(frame, kLetGo + kWatched);
        hkaRagdollInstance* const ragdoll = component->getCharacter()->getZKRagdollController()->getRagdoll();
        ASSERT_NE(ragdoll, nullptr);

        // Let go, it fell onto the ground and lies there at rest: every body's lowest point (its shape
        // at the animal's scale, in the world) on or above the ground but for a contact's give, far
        // less than the smallest body's radius; each within the height of an animal lying on its side;
        // the ragdoll touching the ground; no body still moving faster than twice the trigger's
        // threshold of 0.1 a second.
        constexpr float kGive = 0.02f;
        float lowestAboveGround = 100.0f;
        for (int i = 0; i < ragdoll->getNumBones(); ++i)
        {
            std::string const name = ragdoll->getSkeleton()->m_bones[i]->m_name;
            hkpRigidBody const* const body = ragdoll->getRigidBodyOfBone(i);
            EXPECT_EQ(body->getMotionType(), hkpMotion::MOTION_DYNAMIC) << name;
            hkTransform const placed = body->getTransform();
            float const lowest = behaviourSampleDiscLowest(*body->getShape(), [&](hkVector4 const& p)
                                                           { return placed.transformPoint(p); });
            hkVector4 const at = body->getPosition();
            float const ground =
                behaviourSampleDiscGroundUnder(services, ZKUVector3(at.x, at.y + 1.0f, at.z));
            EXPECT_GT(lowest, ground - kGive) << name << " not through the ground";
            EXPECT_LT(lowest, ground + 0.8f) << name << " lying on it";
            lowestAboveGround = std::min(lowestAboveGround, lowest - ground);
            hkVector4 const v = body->getLinearVelocity();
            EXPECT_LT(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 0.2f) << name;
        }
        EXPECT_LT(lowestAboveGround, kGive) << "on the ground";
        hkVector4 const v = ragdoll->getRigidBodyOfBone(0)->getLinearVelocity();
        EXPECT_LT(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 0.1f) << "its root at rest";
        float const root = ragdoll->getRigidBodyOfBone(0)->getPosition().y;
        EXPECT_LT(root, highestAtLetGo - 0.5f) << "it fell";
        // The trigger's first event came once the ragdoll had settled where it lies now, and each
        // later one on the first frame more than a second after the one before.
        ASSERT_GE(rested.size(), 2u);
        EXPECT_NEAR(rootAtFirstRest, root, 0.05f) << "not before it had settled";
        for (std::size_t i = 1; i < rested.size(); ++i)
        {
            EXPECT_GT((rested[i] - rested[i - 1]) * kStep, 1.0f) << i;
            EXPECT_LE((rested[i] - rested[i - 1]) * kStep, 1.0f + kStep) << i;
        }
        EXPECT_EQ(services.getReportCount(), 0u);
    }
    SAL::setInstance(&start.sal);
}

// The exhibit's animal is drawn at its scale of 1.15: on frames 300 and 600 of the running game,
// every bone of its drawn pose lies 1.15 times as far from its parent as in the rig, and its head
// stands 1.15 times as high above its model's ground as the rig's bone offsets, turned as this
// frame turns them, would put it.
TEST(BehaviourSampleDiscTest, InTheExhibitTheTapirsPoseIsDrawnAtItsScale)
{
    SampleDiscServices start;
    UntilClockSAL frames;
    SAL::setInstance(&frames);
    {
        QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
        struct Seen
        {
            int frame;
            std::vector<ZKUVector3> model;
        };
        std::vector<Seen> seen;
        int frame = 0;
        frames.until = [&]
        {
            ++frame;
            ZKHavokBehaviorComponent const* const component =
                frame == 300 || frame == 600 ? behaviourSampleDiscAnimal(services) : nullptr;
            if (component != nullptr)
            {
                seen.push_back({frame, {}});
                for (int i = 0; i < component->getAnimationBoneCount(); ++i)
                {
                    ZKUTransform bone;
                    EXPECT_TRUE(component->getBoneTransformInModelSpace(i, bone));
                    seen.back().model.push_back(bone.getTranslation());
                }
            }
            return frame >= 600;
        };
        EXPECT_EQ(runGameChoosingSlotZero(services, 630), 0);
        frames.until = nullptr;

        ZKHavokBehaviorComponent* const component = behaviourSampleDiscAnimal(services);
        ASSERT_NE(component, nullptr);
        hkaSkeleton const& rig = *component->getCharacter()->getSetup()->m_animationSkeleton;
        ASSERT_EQ(seen.size(), 2u);
        for (Seen const& pose : seen)
        {
            SCOPED_TRACE(pose.frame);
            ASSERT_EQ(pose.model.size(), static_cast<std::size_t>(rig.m_numBones));
            // The rig's offsets along the head's chain, each turned as the frame's pose turns it.
            float unscaledHead = 0.0f;
            int head = -1;
            for (int i = 0; i < rig.m_numBones; ++i)
                head = std::string(rig.m_bones[i]->m_name) == "Head" ? i : head;
            ASSERT_GT(head, 0);
            for (int i = 1; i < rig.m_numBones; ++i)
            {
                hkVector4 const& t = rig.m_referencePose[i].m_translation;
                float const offset = std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z);
                ZKUVector3 const drawn = pose.model[i] - pose.model[rig.m_parentIndices[i]];
                EXPECT_NEAR(drawn.length(), 1.15f * offset, 1e-3f) << rig.m_bones[i]->m_name;
            }
            for (int i = head; i > 0; i = rig.m_parentIndices[i])
            {
                hkVector4 const& t = rig.m_referencePose[i].m_translation;
                ZKUVector3 const drawn = pose.model[i] - pose.model[rig.m_parentIndices[i]];
                unscaledHead += drawn.normalized().y * std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z);
            }
            EXPECT_NEAR(pose.model[head].y - pose.model[0].y, 1.15f * unscaledHead,
                        0.01f * 1.15f * unscaledHead);
        }
        EXPECT_EQ(services.getReportCount(), 0u);
    }
    SAL::setInstance(&start.sal);
}
