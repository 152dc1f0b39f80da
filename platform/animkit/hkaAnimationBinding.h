#pragma once
#include "hkbase/hkBaseTypes.h"

struct hkaAnimation;

// Ties a clip to a skeleton: the bone of each transform track and the float slot of each float
// track, and whether the clip is a difference to add onto another pose.
struct hkaAnimationBinding
{
    enum BlendHint : hkInt8
    {
        NORMAL = 0,
        ADDITIVE = 1,
    };

    char const* m_originalSkeletonName = nullptr;
    // Bones of the skeleton the clip was made for; every bone index lies below it.
    hkInt32 m_numberOfSkeletonBones = 0;
    hkaAnimation* m_animation = nullptr;
    hkInt16* m_transformTrackToBoneIndices = nullptr;
    hkInt32 m_numTransformTrackToBoneIndices = 0;
    hkInt16* m_floatTrackToFloatSlotIndices = nullptr;
    hkInt32 m_numFloatTrackToFloatSlotIndices = 0;
    BlendHint m_blendHint = NORMAL;
};
