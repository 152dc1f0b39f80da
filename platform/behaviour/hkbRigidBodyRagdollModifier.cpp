/*
 * Drives the ragdoll's bodies towards the graph's pose with a controller that is built on first
 * use. Update only stores the timestep, and modify uses it later in the same frame together with
 * the mapped pose.
 */
#include "behaviour/hkbRigidBodyRagdollModifier.h"

#include "animphys/hkaRagdollRigidBodyController.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbRagdollUtils.h"

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// controller type, which the header only declares.
hkbRigidBodyRagdollModifier::hkbRigidBodyRagdollModifier() = default;
hkbRigidBodyRagdollModifier::~hkbRigidBodyRagdollModifier() = default;

hkbRigidBodyRagdollModifier* hkbRigidBodyRagdollModifier::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new hkbRigidBodyRagdollModifier();
    copy->m_enable = m_enable;
    copy->m_controlData = m_controlData;
    return copy;
}

void hkbRigidBodyRagdollModifier::activate(hkbContext const& context)
{
    static_cast<void>(context);
    // Dropping the controller makes the first modify start with a fresh one. The zero timestep
    // holds modify back until an update has run.
    m_controller.reset();
    m_timestep = 0.0f;
}

void hkbRigidBodyRagdollModifier::update(hkbContext const& context, hkReal timestep)
{
    static_cast<void>(context);
    m_timestep = timestep;
}

void hkbRigidBodyRagdollModifier::modify(hkbContext const& context, hkbGeneratorOutput& output)
{
    hkaRagdollInstance* ragdoll = hkbRagdollUtils::getRagdoll(context);
    if (!ragdoll || !(m_timestep > 0.0f) || !(output.getTrackWeight(hkbGeneratorOutput::TRACK_POSE) > 0.0f))
        return;
    // The controller is tied to one ragdoll, so it is replaced when the character's ragdoll has
    // changed.
    if (!m_controller || m_controller->getRagdollInstance() != ragdoll)
        m_controller = std::make_unique<hkaRagdollRigidBodyController>(ragdoll);
    hkbGeneratorOutput::RagdollControls const& controls = output.getRagdollControls();
    m_controller->m_controlDataPalette.assign(1, controls.m_rigidBodyOn ? controls.m_rigidBody : m_controlData);
    if (hkbRagdollUtils::mapPoseToRagdoll(context.m_character->getSetup(), *ragdoll, output.getPoseLocal(),
                                          output.getNumPoseLocal(), m_ragdollPose))
        m_controller->driveToPose(m_timestep, m_ragdollPose.data(), output.getWorldFromModel(), nullptr);
}
