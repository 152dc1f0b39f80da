#pragma once
#include "animphys/hkaKeyFrameHierarchyUtility.h"
#include "behaviour/hkbModifier.h"
#include "behaviour/hkbPoweredRagdollControlData.h"
#include "physkit/hkpMotion.h"

#include <vector>

// Drives the character's ragdoll toward the pose the graph made: powered joints and keyframed
// bodies as enabled, each bone by its weight (a list shorter than the ragdoll leaves the rest at 0,
// an empty one drives every bone with 1), then the motion types: keyframed under the rigid-body
// control, else dynamic, and dynamic for every bone weighted above 0. Without a ragdoll it does
// nothing.
class ZKRagdollModifier : public hkbModifier
{
public:
    enum ComputeRagdollWorldFromModelMode
    {
        WORLD_FROM_MODEL_MODE_USE_INOUT = 0,
        WORLD_FROM_MODEL_MODE_COMPUTE = 1,
        WORLD_FROM_MODEL_MODE_USE_INPUT = 2,
    };

    ZKRagdollModifier* clone(hkbNodeCloneMap& map) const override;
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override;

    // One weight per ragdoll bone from the authored list.
    static void getBoneWeights(std::vector<hkReal> const& authored, int bones, std::vector<hkReal>& out);

    hkbPoweredRagdollControlData m_poweredControlData;
    hkaKeyFrameHierarchyUtility::ControlData m_rigidBodyControlData;
    std::vector<hkReal> m_poweredBoneWeights;
    std::vector<hkReal> m_rigidBodyBoneWeights;
    bool m_enablePoweredController = false;
    bool m_enableRigidBodyController = true;
    bool m_setCharacterToDynamic = false;

private:
    // Reused from frame to frame.
    std::vector<hkReal> m_poweredWeights;
    std::vector<hkReal> m_rigidBodyWeights;
    std::vector<hkpMotion::MotionType> m_motionTypes;
};
