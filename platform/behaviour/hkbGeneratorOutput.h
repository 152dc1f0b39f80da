#pragma once
#include "animkit/hkQsTransform.h"
#include "animphys/hkaKeyFrameHierarchyUtility.h"
#include "behaviour/hkbPoweredRagdollControlData.h"

#include <vector>

// What a generator gives: track 0 the world-from-model transform, track 1 the local pose, each with
// a weight (the pose's is its on-fraction; 0: the generator left the track out). Beside them, the
// ragdoll controls tracks: the control data that controls modifiers below the graph's ragdoll
// driver hand up to it (off: the driver's modifiers use their own).
class hkbGeneratorOutput
{
public:
    struct RagdollControls
    {
        bool m_poweredOn = false;
        hkbPoweredRagdollControlData m_powered;
        bool m_rigidBodyOn = false;
        hkaKeyFrameHierarchyUtility::ControlData m_rigidBody;
    };

    enum StandardTracks
    {
        TRACK_WORLD_FROM_MODEL = 0,
        TRACK_POSE = 1,
        NUM_STANDARD_TRACKS = 2,
    };

    explicit hkbGeneratorOutput(int numPoseLocal);

    int getNumPoseLocal() const { return static_cast<int>(m_poseLocal.size()); }
    hkQsTransform& getWorldFromModel() { return m_worldFromModel; }
    hkQsTransform const& getWorldFromModel() const { return m_worldFromModel; }
    hkQsTransform* accessPoseLocal() { return m_poseLocal.data(); }
    hkQsTransform const* getPoseLocal() const { return m_poseLocal.data(); }

    hkReal getTrackWeight(int track) const { return m_trackWeights[track]; }
    void setTrackWeight(int track, hkReal weight) { m_trackWeights[track] = weight; }
    RagdollControls& accessRagdollControls() { return m_ragdollControls; }
    RagdollControls const& getRagdollControls() const { return m_ragdollControls; }

    // Every track weight 0 and the ragdoll controls off; the data stays.
    void clearTrackWeights();

private:
    hkQsTransform m_worldFromModel;
    std::vector<hkQsTransform> m_poseLocal;
    hkReal m_trackWeights[NUM_STANDARD_TRACKS] = {};
    RagdollControls m_ragdollControls;
};
