#pragma once
#include "hkbase/hkBaseTypes.h"

#include <vector>

class hkaRagdollInstance;
class hkbCharacterSetup;
class hkQsTransform;
struct hkbContext;

// Helpers over a character's ragdoll.
class hkbRagdollUtils
{
public:
    // The ragdoll of the context's character; null without a character, controller or ragdoll.
    static hkaRagdollInstance* getRagdoll(hkbContext const& context);
    // The root body on rootLayer, the others on layer, all in one new system group, so the
    // ragdoll's own bodies pass through each other.
    static void initCollisionFilterInfo(hkaRagdollInstance* ragdoll, int rootLayer, int layer);
    // Each body's inertia becomes a sphere's of its largest principal moment, which keeps thin
    // limbs from spinning up.
    static void optimizeRagdollInertia(hkaRagdollInstance* ragdoll);
    static void turnOffRagdollConstraintFriction(hkaRagdollInstance* ragdoll);
    // The animation pose (local, numPoseLocal bones) as a local pose of the ragdoll skeleton:
    // through the setup's animation-to-ragdoll mapper when it has one, else bone for bone when
    // the counts agree. False (out untouched) when neither works.
    static bool mapPoseToRagdoll(hkbCharacterSetup const* setup, hkaRagdollInstance const& ragdoll,
                                 hkQsTransform const* poseLocal, int numPoseLocal, std::vector<hkQsTransform>& out);
};
