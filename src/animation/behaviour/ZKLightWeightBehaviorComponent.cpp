/*
 * Runs a behaviour graph for one entity and copies the resulting local pose into the base pose.
 * Events arrive as targeted messages, are queued by processMessage and reach the graph on the next
 * generate that is not skipped. A single output buffer, sized once in the constructor, is refilled
 * from the reference pose before each graph run, so nothing carries over from the previous frame.
 * The ragdoll controller, if there is one, works on that same buffer before and after the graph.
 */
#include "animation/behaviour/ZKLightWeightBehaviorComponent.h"

#include "animation/behaviour/hkbSimpleCharacter.h"
#include "animation/nodes/ZKRagdollController.h"
#include "animkit/hkaPose.h"
#include "animkit/hkaSkeleton.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbCharacterSetup.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "entity/IZKEntity.h"
#include "physics/IZKHavokPhysicsWorld.h"

#include <cmath>

ZKLightWeightBehaviorComponent::ZKLightWeightBehaviorComponent(IZKBehaviorKit::ComponentArgs const& args)
    : ZKBehaviorComponentBase(args), ZKUListener(args.handler), mGUID(args.entity.getGUID())
{
    getMessageHandler().subscribeToTargetedMessage(mGUID, ZKAMsg::SendBehaviorEvent, this);
    IZKEntity const* const entity = getEntity();
    startupBehavior(entity != nullptr ? entity->getWorldTransform() : ZKUTransform::identity());
    storeBasicSkeletalData();
    // Made last because its size is the animation bone count, asked for once the graph and the
    // skeletal data have been set up.
    mOutput = std::make_unique<hkbGeneratorOutput>(getAnimationBoneCount());
}

ZKLightWeightBehaviorComponent::~ZKLightWeightBehaviorComponent()
{
    // Uses the id stored at construction, so it matches the subscription without having to reach
    // the entity again.
    getMessageHandler().unsubscribeToTargetedMessage(mGUID, ZKAMsg::SendBehaviorEvent, this);
}

void ZKLightWeightBehaviorComponent::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() != ZKAMsg::SendBehaviorEvent)
    {
        return;
    }
    // A message with the right id but another payload class is dropped silently.
    if (auto const* event = dynamic_cast<ZKUStringTokenMessage const*>(&message))
    {
        addEvent(event->getValue().getStr().c_str());
    }
}

// Needs a non-null character, which generate has checked before the call. Bones past the end of
// the reference pose, or all of them without a skeleton, start as identity.
void ZKLightWeightBehaviorComponent::resetOutput()
{
    hkbSimpleCharacter* const character = getCharacter();
    hkbCharacterSetup const* const setup = character != nullptr ? character->getSetup() : nullptr;
    hkaSkeleton const* const skeleton = setup != nullptr ? setup->m_animationSkeleton : nullptr;
    hkQsTransform* const pose = mOutput->accessPoseLocal();
    for (int i = 0; i < mOutput->getNumPoseLocal(); ++i)
    {
        if (skeleton != nullptr && i < skeleton->m_numReferencePose)
        {
            pose[i] = skeleton->m_referencePose[i];
        }
        else
        {
            pose[i].setIdentity();
        }
    }
    mOutput->getWorldFromModel() = character->getWorldFromModel();
    // With the weights cleared, a positive pose weight after the run shows that a pose was
    // produced this frame.
    mOutput->clearTrackWeights();
}

void ZKLightWeightBehaviorComponent::generate(float deltaSeconds, ZKUTransform& transform)
{
    hkbBehaviorGraph* const graph = getPrimaryGraph();
    hkbSimpleCharacter* const character = getCharacter();
    // A frame without time stops here, before the event queue is touched, so waiting events are
    // kept for a later frame.
    if (std::abs(deltaSeconds) <= kPreciseEpsilon || graph == nullptr || character == nullptr)
    {
        return;
    }
    setWorldFromModel(transform);
    // The context is built from the physics world's total step amount; deltaSeconds does no more
    // than decide whether to run.
    hkbContext const context = makeContext(getPhysicsWorld().getTotalPhysicsStepAmount());
    updateEventQueueAndGraphTopology(context);
    resetOutput();
    ZKRagdollController* const ragdoll = character->getZKRagdollController();
    if (ragdoll != nullptr)
    {
        // Must see the output after the reset and before the graph writes to it; postGenerate then
        // works on the graph's result.
        ragdoll->preGenerate(kRagdollStep, context, *mOutput);
    }
    graph->generate(context, *mOutput);
    if (ragdoll != nullptr)
    {
        ragdoll->postGenerate(kRagdollStep, context, *mOutput);
    }
    hkaPose* const pose = getBasePose();
    // Without a pose from this run the base pose keeps its earlier contents instead of falling
    // back to the reference pose.
    if (pose == nullptr || mOutput->getTrackWeight(hkbGeneratorOutput::TRACK_POSE) <= 0.0f)
    {
        return;
    }
    std::vector<hkQsTransform>& local = pose->accessUnsyncedPoseLocalSpace();
    // The shorter of the two poses sets the bound: 40 bones against an output of 38 leave the last
    // two as they were.
    for (std::size_t i = 0; i < local.size() && i < static_cast<std::size_t>(mOutput->getNumPoseLocal()); ++i)
    {
        local[i] = mOutput->getPoseLocal()[i];
    }
}
