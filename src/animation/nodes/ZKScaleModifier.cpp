/*
 * Scales a finished pose in place, working on bone-local transforms. The root and the first bone
 * of a head or ear range take a factor on their scale, while bone translations take the product
 * worked out by calculateEffectiveScale. Nothing is remembered between calls, so modifying the
 * same pose twice compounds.
 */
#include "animation/nodes/ZKScaleModifier.h"

#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "behaviour/hkbGeneratorOutput.h"

ZKScaleModifier* ZKScaleModifier::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new ZKScaleModifier();
    ZKNodeReflection::copySettings(*this, *copy, ZKScaleModifierClass);
    return copy;
}

// Reports the first problem found. A range whose start is 0 or less is unused and its end is not
// looked at; an end equal to the start passes and means a single bone.
bool ZKScaleModifier::isValid(char const*& errorString) const
{
    errorString = nullptr;
    if (m_scale <= 0.0f)
        errorString = "You need to set a positive, non-zero scalse";
    else if (m_leftEarBoneStartIndex > 0 && m_leftEarBoneEndIndex < m_leftEarBoneStartIndex)
        errorString = "end of left ear needs to be greater than start of left ear";
    else if (m_rightEarBoneStartIndex > 0 && m_rightEarBoneEndIndex < m_rightEarBoneStartIndex)
        errorString = "end of right ear needs to be greater than start of right ear";
    else if (m_headBoneStartIndex > 0 && m_headBoneEndIndex < m_headBoneStartIndex)
        errorString = "end of head needs to be greater than start of head";
    return errorString == nullptr;
}

hkReal ZKScaleModifier::calculateEffectiveScale(int bone, int boneCount) const
{
    hkReal factor = m_scale;
    // Separate tests, not else-if, so overlaps multiply. With scale 2, head factor 1.5 and head
    // range 5 to 8, bone 5 gets 2 and bone 6 gets 3.
    if (rangeFollows(m_headBoneStartIndex, m_headBoneEndIndex, bone, boneCount))
        factor *= m_headScale;
    if (rangeFollows(m_leftEarBoneStartIndex, m_leftEarBoneEndIndex, bone, boneCount))
        factor *= m_earScale;
    if (rangeFollows(m_rightEarBoneStartIndex, m_rightEarBoneEndIndex, bone, boneCount))
        factor *= m_earScale;
    return factor;
}

void ZKScaleModifier::modify(hkbContext const& context, hkbGeneratorOutput& output)
{
    static_cast<void>(context);
    int const boneCount = output.getNumPoseLocal();
    // Without this return, an empty pose would be indexed at bone 0 below.
    if (boneCount == 0)
        return;
    hkQsTransform* pose = output.accessPoseLocal();
    scaleAll(pose[0].m_scale, m_scale);
    if (rangeStartsInSkeleton(m_headBoneStartIndex, boneCount))
        scaleAll(pose[m_headBoneStartIndex].m_scale, m_headScale);
    if (rangeStartsInSkeleton(m_leftEarBoneStartIndex, boneCount))
        scaleAll(pose[m_leftEarBoneStartIndex].m_scale, m_earScale);
    if (rangeStartsInSkeleton(m_rightEarBoneStartIndex, boneCount))
        scaleAll(pose[m_rightEarBoneStartIndex].m_scale, m_earScale);
    // The root is never inside a range, so its translation grows by m_scale alone.
    for (int i = 0; i < boneCount; ++i)
        scaleAll(pose[i].m_translation, calculateEffectiveScale(i, boneCount));
}

void ZKScaleModifier::scaleAll(hkVector4& v, hkReal factor)
{
    v.x *= factor;
    v.y *= factor;
    v.z *= factor;
    v.w *= factor;
}
