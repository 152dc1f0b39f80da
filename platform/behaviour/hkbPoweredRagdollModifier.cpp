#include "behaviour/hkbPoweredRagdollModifier.h"

#include "animphys/hkaRagdollPoweredConstraintController.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbRagdollUtils.h"
#include "physkit/hkaRagdollInstance.h"

hkbPoweredRagdollModifier* hkbPoweredRagdollModifier::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new hkbPoweredRagdollModifier();
    copy->m_enable = m_enable;
    copy->m_floorRaycastLayer = m_floorRaycastLayer;
    copy->m_controlData = m_controlData;
    return copy;
}

void hkbPoweredRagdollModifier::modify(hkbContext const& context, hkbGeneratorOutput& output)
{
    hkaRagdollInstance* ragdoll = hkbRagdollUtils::getRagdoll(context);
    if (!ragdoll || !(output.getTrackWeight(hkbGeneratorOutput::TRACK_POSE) > 0.0f))
        return;
    if (hkbRagdollUtils::mapPoseToRagdoll(context.m_character->getSetup(), *ragdoll, output.getPoseLocal(),
                                          output.getNumPoseLocal(), m_ragdollPose))
        hkaRagdollPoweredConstraintController::driveToPose(ragdoll, m_ragdollPose.data());
}
