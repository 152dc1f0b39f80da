#pragma once
#include "hkbase/hkBaseTypes.h"

#include <vector>

class hkQsTransform;
struct hkaSkeleton;

// Look-ups on a skeleton and whole-pose conversions between local, model and world space. The
// conversions take parent indices in which a parent comes before its child.
class hkaSkeletonUtils
{
public:
    // The first bone named exactly name (letter case counts), or -1.
    static hkInt16 findBoneWithName(hkaSkeleton const& skeleton, char const* name);
    // The bones from start down to end, both included; false (and an empty chain) when start is
    // not end or one of its ancestors.
    static bool getBoneChain(hkaSkeleton const& skeleton, hkInt16 start, hkInt16 end,
                             std::vector<hkInt16>& chain);

    static void transformLocalPoseToModelPose(int numBones, hkInt16 const* parentIndices,
                                              hkQsTransform const* poseLocal, hkQsTransform* poseModelOut);
    static void transformModelPoseToLocalPose(int numBones, hkInt16 const* parentIndices,
                                              hkQsTransform const* poseModel, hkQsTransform* poseLocalOut);
    static void transformModelPoseToWorldPose(int numBones, hkQsTransform const& worldFromModel,
                                              hkQsTransform const* poseModel, hkQsTransform* poseWorldOut);
};
