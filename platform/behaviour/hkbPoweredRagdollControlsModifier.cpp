/*
 * Hands its control data up through the output's ragdoll controls; the pose is untouched.
 */
#include "behaviour/hkbPoweredRagdollControlsModifier.h"

#include "behaviour/hkbGeneratorOutput.h"

hkbPoweredRagdollControlsModifier* hkbPoweredRagdollControlsModifier::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new hkbPoweredRagdollControlsModifier();
    copy->m_enable = m_enable;
    copy->m_controlData = m_controlData;
    // The name is not copied here, as the clone map sets it.
    return copy;
}

void hkbPoweredRagdollControlsModifier::modify(hkbContext const& context, hkbGeneratorOutput& output)
{
    static_cast<void>(context);
    hkbGeneratorOutput::RagdollControls& controls = output.accessRagdollControls();
    // Replaces powered controls set further below, so the last modifier run wins.
    controls.m_poweredOn = true;
    controls.m_powered = m_controlData;
}
