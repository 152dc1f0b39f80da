/*
 * Replaces the graph's local pose with the one the character's ragdoll controller reports, then
 * sets the model's placement according to the mode. The checks come first, so an early exit leaves
 * the output unchanged.
 */
#include "animation/nodes/ZKExtractRagdollPoseModifier.h"

#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "animation/nodes/ZKRagdollController.h"
#include "animation/nodes/ZKRagdollModifier.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbGeneratorOutput.h"

ZKExtractRagdollPoseModifier* ZKExtractRagdollPoseModifier::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new ZKExtractRagdollPoseModifier();
    ZKNodeReflection::copySettings(*this, *copy, ZKExtractRagdollPoseModifierClass);
    // Set directly, so the clone has the mode whatever copySettings covers.
    copy->m_computeWorldFromModelMode = m_computeWorldFromModelMode;
    return copy;
}

void ZKExtractRagdollPoseModifier::modify(hkbContext const& context, hkbGeneratorOutput& output)
{
    // The negated comparison also turns away a NaN weight.
    if (output.getNumPoseLocal() == 0 || !(output.getTrackWeight(hkbGeneratorOutput::TRACK_POSE) > 0.0f))
    {
        return;
    }
    auto* const controller = context.m_character != nullptr
                                 ? dynamic_cast<ZKRagdollController*>(context.m_character->getRagdollController())
                                 : nullptr;
    if (controller == nullptr || controller->getRagdoll() == nullptr)
    {
        return;
    }
    // The controller receives the output's pose as input, so this call has to come before the loop
    // overwrites that pose.
    hkQsTransform const* const pose = controller->getRagdollPose(output.getPoseLocal());
    if (pose == nullptr)
    {
        return;
    }
    hkQsTransform* const out = output.accessPoseLocal();
    for (int i = 0; i < output.getNumPoseLocal(); ++i)
    {
        out[i] = pose[i];
    }
    // Full weight marks the pose as wholly supplied, even if it came in with a partial weight.
    output.setTrackWeight(hkbGeneratorOutput::TRACK_POSE, 1.0f);
    // Other mode values keep the incoming placement.
    if (m_computeWorldFromModelMode == ZKRagdollModifier::WORLD_FROM_MODEL_MODE_COMPUTE)
    {
        controller->getRagdollWorldFromModel(output.getWorldFromModel());
    }
    else if (m_computeWorldFromModelMode == ZKRagdollModifier::WORLD_FROM_MODEL_MODE_USE_INPUT)
    {
        // The character is known to be non-null here, because the controller was reached through
        // it.
        output.getWorldFromModel() = context.m_character->getWorldFromModel();
    }
}
