#pragma once
#include "hkbase/hkBaseTypes.h"

struct hkaBone;
class hkLocalFrame;
class hkQsTransform;

// Bones with their parents (-1 for a root; a parent always comes before its child) and the
// reference pose in bone-local space; float slots (named float channels such as a blink) and
// local frames carried by bones. Plain data: whoever made the skeleton owns its arrays.
struct hkaSkeleton
{
    struct LocalFrameOnBone
    {
        hkLocalFrame* m_localFrame = nullptr;
        hkInt16 m_boneIndex = -1;
    };

    char const* m_name = nullptr;
    hkInt16* m_parentIndices = nullptr;
    hkInt32 m_numParentIndices = 0;
    hkaBone** m_bones = nullptr;
    hkInt32 m_numBones = 0;
    hkQsTransform* m_referencePose = nullptr;
    hkInt32 m_numReferencePose = 0;
    char const** m_floatSlots = nullptr;
    hkInt32 m_numFloatSlots = 0;
    LocalFrameOnBone* m_localFrames = nullptr;
    hkInt32 m_numLocalFrames = 0;
};
