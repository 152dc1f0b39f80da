#pragma once
#include "animphys/hkaKeyFrameHierarchyUtility.h"
#include "behaviour/hkbModifier.h"

// Hands the graph's ragdoll driver its control data (how its key-framed bodies follow the pose) through the output's
// ragdoll controls; the pose passes on unchanged. A graph holding one gets a driver above its
// root when the behaviour is set up.
class hkbRigidBodyRagdollControlsModifier : public hkbModifier
{
public:
    hkaKeyFrameHierarchyUtility::ControlData m_controlData;

    hkbRigidBodyRagdollControlsModifier* clone(hkbNodeCloneMap& map) const override;
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override;
};
