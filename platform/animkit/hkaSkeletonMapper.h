#pragma once
#include "animkit/hkaSkeletonMapperData.h"

#include <vector>

// Maps a model-space pose of skeleton A onto skeleton B. Bone indices of the mapping must lie in
// their skeletons and a chain's start must be an ancestor of its end (the file loader checks both).
struct hkaSkeletonMapper
{
    // Where the bones of B that no mapping places take their transform relative to their parent.
    enum ConstraintSource
    {
        NO_CONSTRAINTS = 0,
        REFERENCE_POSE = 1,
        CURRENT_POSE = 2,
    };

    hkaSkeletonMapperData m_mapping;

    // poseBModelSpaceInOut holds B's current pose and receives the mapped one. Bones no mapping
    // places keep their local transform: from the current pose with CURRENT_POSE, else from
    // originalPoseBLocalSpace.
    void mapPose(hkQsTransform const* poseAModelSpace, hkQsTransform const* originalPoseBLocalSpace,
                 hkQsTransform* poseBModelSpaceInOut, ConstraintSource source) const;

private:
    using ChainMapping = hkaSkeletonMapperData::ChainMapping;
    using SimpleMapping = hkaSkeletonMapperData::SimpleMapping;

    void solveChain(ChainMapping const& chain, hkQsTransform const* poseAModelSpace,
                    hkQsTransform const* localB, hkQsTransform* modelB, std::vector<char>& placed) const;
};
