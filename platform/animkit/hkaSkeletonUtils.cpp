#include "animkit/hkaSkeletonUtils.h"

#include "animkit/hkQsTransform.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaSkeleton.h"

#include <algorithm>
#include <cstring>

hkInt16 hkaSkeletonUtils::findBoneWithName(hkaSkeleton const& skeleton, char const* name)
{
    if (!name)
        return -1;
    for (int i = 0; i < skeleton.m_numBones; ++i)
    {
        char const* boneName = skeleton.m_bones[i] ? skeleton.m_bones[i]->m_name : nullptr;
        if (boneName && std::strcmp(boneName, name) == 0)
            return static_cast<hkInt16>(i);
    }
    return -1;
}

bool hkaSkeletonUtils::getBoneChain(hkaSkeleton const& skeleton, hkInt16 start, hkInt16 end,
                                    std::vector<hkInt16>& chain)
{
    chain.clear();
    if (start < 0 || end < 0 || end >= skeleton.m_numBones || end >= skeleton.m_numParentIndices)
        return false;
    // Parents come before children, so the walk up from end is strictly decreasing and ends.
    for (hkInt16 bone = end; bone >= start; bone = skeleton.m_parentIndices[bone])
    {
        chain.push_back(bone);
        if (bone == start)
        {
            std::reverse(chain.begin(), chain.end());
            return true;
        }
        if (skeleton.m_parentIndices[bone] >= bone)
            break;
    }
    chain.clear();
    return false;
}

void hkaSkeletonUtils::transformLocalPoseToModelPose(int numBones, hkInt16 const* parentIndices,
                                                     hkQsTransform const* poseLocal,
                                                     hkQsTransform* poseModelOut)
{
    for (int i = 0; i < numBones; ++i)
    {
        int const parent = parentIndices[i];
        if (parent >= 0 && parent < i)
            poseModelOut[i].setMul(poseModelOut[parent], poseLocal[i]);
        else
            poseModelOut[i] = poseLocal[i];
    }
}

void hkaSkeletonUtils::transformModelPoseToLocalPose(int numBones, hkInt16 const* parentIndices,
                                                     hkQsTransform const* poseModel,
                                                     hkQsTransform* poseLocalOut)
{
    for (int i = 0; i < numBones; ++i)
    {
        int const parent = parentIndices[i];
        if (parent >= 0 && parent < i)
            poseLocalOut[i].setMulInverseMul(poseModel[parent], poseModel[i]);
        else
            poseLocalOut[i] = poseModel[i];
    }
}

void hkaSkeletonUtils::transformModelPoseToWorldPose(int numBones, hkQsTransform const& worldFromModel,
                                                     hkQsTransform const* poseModel,
                                                     hkQsTransform* poseWorldOut)
{
    for (int i = 0; i < numBones; ++i)
        poseWorldOut[i].setMul(worldFromModel, poseModel[i]);
}
