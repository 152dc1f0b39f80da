#pragma once
#include "animkit/hkQsTransform.h"
#include "animphys/hkaKeyFrameHierarchyUtility.h"
#include "behaviour/hkbModifier.h"

#include <memory>
#include <vector>

class hkaRagdollRigidBodyController;

// Moves the bodies of the character's ragdoll towards the pose it receives (placed by the
// output's world-from-model) by key frames with its control data; the pose passes on unchanged.
class hkbRigidBodyRagdollModifier : public hkbModifier
{
public:
    hkbRigidBodyRagdollModifier();
    ~hkbRigidBodyRagdollModifier() override;

    hkaKeyFrameHierarchyUtility::ControlData m_controlData;

    hkbRigidBodyRagdollModifier* clone(hkbNodeCloneMap& map) const override;
    void activate(hkbContext const& context) override;
    void update(hkbContext const& context, hkReal timestep) override;
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override;

private:
    std::unique_ptr<hkaRagdollRigidBodyController> m_controller;
    std::vector<hkQsTransform> m_ragdollPose;
    hkReal m_timestep = 0.0f;
};
