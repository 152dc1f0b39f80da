/*
 * Carries a pose of skeleton A over to skeleton B in model space. Directly mapped bones are placed
 * first; then one pass over B in index order solves each chain on reaching its start bone and
 * hangs the remaining bones from their parents by local transforms. The placed flags, shared with
 * solveChain, tell that pass which bones to leave alone. B's parents must come before their
 * children, or a bone would be hung from a parent not yet final.
 */
#include "animkit/hkaSkeletonMapper.h"

#include "animkit/hkaSkeleton.h"
#include "animkit/hkaSkeletonUtils.h"

#include <cmath>

namespace
{
// Returns false for points closer than 1e-6 or a NaN distance; out is then not a unit direction
// and must not be used.
bool hkaSkeletonMapperDirection(hkVector4 const& from, hkVector4 const& to, hkVector4& out)
{
    out = {to.x - from.x, to.y - from.y, to.z - from.z, 0.0f};
    hkReal const length = std::sqrt(out.x * out.x + out.y * out.y + out.z * out.z);
    if (!(length > 1e-6f))
        return false;
    out = {out.x / length, out.y / length, out.z / length, 0.0f};
    return true;
}
} // namespace

void hkaSkeletonMapper::mapPose(hkQsTransform const* poseAModelSpace,
                                hkQsTransform const* originalPoseBLocalSpace,
                                hkQsTransform* poseBModelSpaceInOut, ConstraintSource source) const
{
    hkaSkeleton const& skeletonB = *m_mapping.m_skeletonB;
    int const numBones = skeletonB.m_numBones;
    // Scratch kept per thread, so that a steady frame allocates nothing.
    thread_local std::vector<hkQsTransform> localB;
    thread_local std::vector<char> placed;
    localB.assign(originalPoseBLocalSpace, originalPoseBLocalSpace + numBones);
    // Must run before the loops below overwrite the incoming model pose, from which the local
    // transforms of the unmapped bones are taken here.
    if (source == CURRENT_POSE)
        hkaSkeletonUtils::transformModelPoseToLocalPose(numBones, skeletonB.m_parentIndices,
                                                        poseBModelSpaceInOut, localB.data());
    placed.assign(static_cast<std::size_t>(numBones), 0);
    for (int i = 0; i < m_mapping.m_numSimpleMappings; ++i)
    {
        SimpleMapping const& simple = m_mapping.m_simpleMappings[i];
        poseBModelSpaceInOut[simple.m_boneB].setMul(poseAModelSpace[simple.m_boneA],
                                                    simple.m_aFromBTransform);
        placed[simple.m_boneB] = 1;
    }
    for (int bone = 0; bone < numBones; ++bone)
    {
        // A chain is solved before its start bone is skipped or hung from its parent. Everything
        // below the chain has a higher index, so it later follows the solved result. Chain results
        // replace simple mappings on the same bones.
        for (int c = 0; c < m_mapping.m_numChainMappings; ++c)
            if (m_mapping.m_chainMappings[c].m_startBoneB == bone)
                solveChain(m_mapping.m_chainMappings[c], poseAModelSpace, localB.data(), poseBModelSpaceInOut,
                           placed);
        if (placed[bone])
            continue;
        int const parent = skeletonB.m_parentIndices[bone];
        if (parent >= 0)
            poseBModelSpaceInOut[bone].setMul(poseBModelSpaceInOut[parent], localB[bone]);
        else
            poseBModelSpaceInOut[bone] = localB[bone];
    }
}

void hkaSkeletonMapper::solveChain(ChainMapping const& chain, hkQsTransform const* poseAModelSpace,
                                   hkQsTransform const* localB, hkQsTransform* modelB,
                                   std::vector<char>& placed) const
{
    thread_local std::vector<hkInt16> bones;
    bones.clear();
    // Without a chain between the two bones nothing is marked as placed, so mapPose still handles
    // them one by one.
    if (!hkaSkeletonUtils::getBoneChain(*m_mapping.m_skeletonB, chain.m_startBoneB, chain.m_endBoneB, bones))
        return;
    hkQsTransform& start = modelB[bones.front()];
    start.setMul(poseAModelSpace[chain.m_startBoneA], chain.m_startAFromBTransform);
    auto followChain = [&]
    {
        for (std::size_t k = 1; k < bones.size(); ++k)
            modelB[bones[k]].setMul(modelB[bones[k - 1]], localB[bones[k]]);
    };
    // This first pass lays the chain out unswung, to learn where its end lies.
    followChain();
    hkQsTransform target;
    target.setMul(poseAModelSpace[chain.m_endBoneA], chain.m_endAFromBTransform);
    // The chain keeps its shape and swings about its start until its end points at the target.
    hkVector4 now, wanted;
    // A single bone, or an end or target lying on the start, gives no direction to turn, so the
    // swing is skipped.
    if (bones.size() > 1 &&
        hkaSkeletonMapperDirection(start.m_translation, modelB[bones.back()].m_translation, now) &&
        hkaSkeletonMapperDirection(start.m_translation, target.m_translation, wanted))
    {
        hkQuaternion swing;
        swing.setShortestRotationDamped(1.0f, now, wanted);
        // Multiplying on the left turns in model space, and the start's translation stays put.
        // With the start at the origin, the end at (2, 0, 0) and the target at (0, 3, 0), the end
        // lands at (0, 2, 0): direction matches, length is kept.
        start.m_rotation.setMul(swing, start.m_rotation);
        start.m_rotation.normalize();
        followChain();
    }
    // Set last, because followChain would overwrite it. The end takes the target's rotation but
    // keeps its own position.
    if (bones.size() > 1)
        modelB[bones.back()].m_rotation = target.m_rotation;
    for (hkInt16 bone : bones)
        placed[bone] = 1;
}
