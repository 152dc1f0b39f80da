#pragma once
#include "behaviour/hkbPoweredRagdollControlData.h"
#include "behaviour/hkbModifier.h"

// Hands the graph's ragdoll driver its control data (how hard its powered joints follow the pose) through the output's
// ragdoll controls; the pose passes on unchanged. A graph holding one gets a driver above its
// root when the behaviour is set up.
class hkbPoweredRagdollControlsModifier : public hkbModifier
{
public:
    hkbPoweredRagdollControlData m_controlData;

    hkbPoweredRagdollControlsModifier* clone(hkbNodeCloneMap& map) const override;
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override;
};
