/*
 * Writes its control data into the output's ragdoll controls on each modify call, for a driver
 * higher in the graph to read.
 */
#include "behaviour/hkbRigidBodyRagdollControlsModifier.h"

#include "behaviour/hkbGeneratorOutput.h"

hkbRigidBodyRagdollControlsModifier* hkbRigidBodyRagdollControlsModifier::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new hkbRigidBodyRagdollControlsModifier();
    copy->m_enable = m_enable;
    copy->m_controlData = m_controlData;
    return copy;
}

void hkbRigidBodyRagdollControlsModifier::modify(hkbContext const& context, hkbGeneratorOutput& output)
{
    static_cast<void>(context);
    hkbGeneratorOutput::RagdollControls& controls = output.accessRagdollControls();
    // Without this flag hkbRigidBodyRagdollModifier would use its own control data instead.
    controls.m_rigidBodyOn = true;
    controls.m_rigidBody = m_controlData;
}
