#pragma once
#include "animphys/hkaKeyFrameHierarchyUtility.h"

#include <vector>

class hkQsTransform;
class hkaRagdollInstance;

// Drives a ragdoll's bodies towards an animated pose each step. Key-framed bodies are moved by hard
// key frames (they reach the pose in that step); dynamic bodies by soft key frames whose gains come
// from their control data in the palette.
class hkaRagdollRigidBodyController
{
public:
    // The ragdoll must outlive the controller.
    explicit hkaRagdollRigidBodyController(hkaRagdollInstance* ragdoll);

    hkaRagdollInstance* getRagdollInstance() const { return m_ragdoll; }
    // Palette entry 0 is the default; each body names its entry (an index outside the palette
    // takes entry 0).
    std::vector<hkaKeyFrameHierarchyUtility::ControlData> m_controlDataPalette;
    std::vector<int> m_bodyIndexToPaletteIndex;

    // Forgets the previous step's targets, after the ragdoll was moved by other means.
    void reinitialize();
    // poseLocal holds one transform per bone of the ragdoll's skeleton; output is unused here and
    // may be null.
    void driveToPose(hkReal deltaTime, hkQsTransform const* poseLocal, hkQsTransform const& worldFromModel,
                     void* output);

private:
    hkaKeyFrameHierarchyUtility::ControlData const& controlOf(int body) const;

    hkaRagdollInstance* m_ragdoll;
    std::vector<hkQsTransform> m_model;
    std::vector<hkQsTransform> m_previousTargets;
};
