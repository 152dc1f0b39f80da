#pragma once
#include "hkbase/hkBaseTypes.h"

struct hkaBone;
class hkQsTransform;

// Bones with their parents (-1 for a root; a parent always comes before its child) and the
// reference pose in bone-local space. Plain data: whoever made the skeleton owns its arrays.
struct hkaSkeleton
{
    char const* m_name = nullptr;
    hkInt16* m_parentIndices = nullptr;
    hkInt32 m_numParentIndices = 0;
    hkaBone** m_bones = nullptr;
    hkInt32 m_numBones = 0;
    hkQsTransform* m_referencePose = nullptr;
    hkInt32 m_numReferencePose = 0;
};
