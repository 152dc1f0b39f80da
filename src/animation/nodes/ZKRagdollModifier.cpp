/*
 * Passes the graph's pose and this node's settings to the character's ragdoll controller, once per
 * modify call. The controller's two drive switches are set first, then a target pose with its bone
 * weights for each enabled drive, and last one motion type per ragdoll bone. The weights are
 * expanded into member lists that the motion type step reads again, so they have to be filled
 * before it.
 */
#include "animation/nodes/ZKRagdollModifier.h"

#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "animation/nodes/ZKRagdollController.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "physkit/hkaRagdollInstance.h"

ZKRagdollModifier* ZKRagdollModifier::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new ZKRagdollModifier();
    ZKNodeReflection::copySettings(*this, *copy, ZKRagdollModifierClass);
    // The control data and authored weights are assigned member by member. The working lists are
    // left empty in the copy, since modify fills them before reading them.
    copy->m_poweredControlData = m_poweredControlData;
    copy->m_rigidBodyControlData = m_rigidBodyControlData;
    copy->m_poweredBoneWeights = m_poweredBoneWeights;
    copy->m_rigidBodyBoneWeights = m_rigidBodyBoneWeights;
    return copy;
}

// For 4 bones, {0.5, 1} becomes {0.5, 1, 0, 0}, and an empty list becomes {1, 1, 1, 1}. Authored
// entries past the bone count are dropped.
void ZKRagdollModifier::getBoneWeights(std::vector<hkReal> const& authored, int bones, std::vector<hkReal>& out)
{
    out.assign(static_cast<std::size_t>(bones), authored.empty() ? 1.0f : 0.0f);
    for (std::size_t i = 0; i < authored.size() && i < out.size(); ++i)
    {
        out[i] = authored[i];
    }
}

void ZKRagdollModifier::modify(hkbContext const& context, hkbGeneratorOutput& output)
{
    // A character may have another kind of ragdoll controller; the cast then gives null and the
    // node does nothing.
    auto* const controller = context.m_character != nullptr
                                 ? dynamic_cast<ZKRagdollController*>(context.m_character->getRagdollController())
                                 : nullptr;
    hkaRagdollInstance* const ragdoll = controller != nullptr ? controller->getRagdoll() : nullptr;
    if (ragdoll == nullptr)
    {
        return;
    }
    int const bones = ragdoll->getNumBones();
    // Written on every call, so a drive left on by an earlier call is switched off when this node
    // has it disabled.
    controller->setPoweredControllerEnabled(m_enablePoweredController);
    controller->setRigidBodyControllerEnabled(m_enableRigidBodyController);
    if (m_enablePoweredController)
    {
        getBoneWeights(m_poweredBoneWeights, bones, m_poweredWeights);
        controller->setRagdollTargetPose(output.getPoseLocal(), m_poweredControlData, m_poweredWeights.data());
    }
    if (m_enableRigidBodyController)
    {
        getBoneWeights(m_rigidBodyBoneWeights, bones, m_rigidBodyWeights);
        controller->setRagdollTargetPose(output.getPoseLocal(), m_rigidBodyControlData, m_rigidBodyWeights.data());
    }
    if (m_setCharacterToDynamic)
    {
        controller->setRagdollMotionType(hkpMotion::MOTION_DYNAMIC);
    }
    m_motionTypes.assign(static_cast<std::size_t>(bones),
                         m_enableRigidBodyController ? hkpMotion::MOTION_KEYFRAMED : hkpMotion::MOTION_DYNAMIC);
    for (std::size_t i = 0; i < m_motionTypes.size(); ++i)
    {
        // The enable flag must be tested before the weight: the list of a disabled drive is not
        // filled in this call and may be empty or left from an earlier one.
        bool const powered = m_enablePoweredController && m_poweredWeights[i] > 0.0f;
        bool const keyframed = m_enableRigidBodyController && m_rigidBodyWeights[i] > 0.0f;
        if (powered || keyframed)
        {
            m_motionTypes[i] = hkpMotion::MOTION_DYNAMIC;
        }
    }
    controller->setRagdollBoneMotionTypes(m_motionTypes);
}
