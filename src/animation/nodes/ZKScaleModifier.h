#pragma once
#include "behaviour/hkbModifier.h"
#include "hkbase/hkVector4.h"

// A graph node that shows the character at its own size: the whole pose by `scale`, and a head range and two
// ear ranges further by their own factors. A range (start, end) is in use when its start is a bone other than
// the root: the start bone's scale takes the factor, the offsets of the bones after it up to the end grow by
// it, so the head or ear keeps its shape at the larger size. Ranges that overlap multiply.
class ZKScaleModifier : public hkbModifier
{
public:
    // A node with these settings and a fresh state.
    ZKScaleModifier* clone(hkbNodeCloneMap& map) const override;
    bool isValid(char const*& errorString) const override;
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override;

    // The factor for the translation of a bone of a skeleton of boneCount bones.
    hkReal calculateEffectiveScale(int bone, int boneCount) const;

    hkReal m_scale = 1.0f;
    hkReal m_headScale = 1.0f;
    hkReal m_earScale = 1.0f;
    hkInt16 m_headBoneStartIndex = -1;
    hkInt16 m_headBoneEndIndex = -1;
    hkInt16 m_leftEarBoneStartIndex = -1;
    hkInt16 m_leftEarBoneEndIndex = -1;
    hkInt16 m_rightEarBoneStartIndex = -1;
    hkInt16 m_rightEarBoneEndIndex = -1;
    bool m_enableScale = true;

private:
    static bool rangeStartsInSkeleton(hkInt16 start, int boneCount) { return start > 0 && start < boneCount; }
    static bool rangeFollows(hkInt16 start, hkInt16 end, int bone, int boneCount)
    {
        return rangeStartsInSkeleton(start, boneCount) && bone > start && bone <= end;
    }
    static void scaleAll(hkVector4& v, hkReal factor);
};
