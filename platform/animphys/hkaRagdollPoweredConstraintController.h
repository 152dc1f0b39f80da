#pragma once

class hkQsTransform;
class hkaRagdollInstance;

// Turns a ragdoll's powered joints towards a pose: every joint between a bone and its parent takes
// the bone's rotation in the pose as its motors' target. The motors act, where their data has them
// active, each time the world steps.
class hkaRagdollPoweredConstraintController
{
public:
    // poseLocal holds one transform per bone of the ragdoll's skeleton.
    static void driveToPose(hkaRagdollInstance* ragdoll, hkQsTransform const* poseLocal);
};
