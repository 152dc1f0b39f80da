#pragma once
#include "animkit/hkQsTransform.h"
#include "hkbase/hkBaseTypes.h"

struct hkaSkeleton;

// How the bones of skeleton A drive those of skeleton B. A simple mapping places one bone of B at
// one bone of A (model space, through aFromB); a chain mapping places the chain of B from its start
// bone to its end bone between two bones of A, the bones inside the chain keeping their local
// transforms; unmapped bones of B follow their parents.
struct hkaSkeletonMapperData
{
    struct SimpleMapping
    {
        hkInt16 m_boneA = -1;
        hkInt16 m_boneB = -1;
        hkQsTransform m_aFromBTransform;
    };
    struct ChainMapping
    {
        hkInt16 m_startBoneA = -1;
        hkInt16 m_endBoneA = -1;
        hkInt16 m_startBoneB = -1;
        hkInt16 m_endBoneB = -1;
        hkQsTransform m_startAFromBTransform;
        hkQsTransform m_endAFromBTransform;
    };

    hkaSkeleton* m_skeletonA = nullptr;
    hkaSkeleton* m_skeletonB = nullptr;
    SimpleMapping* m_simpleMappings = nullptr;
    hkInt32 m_numSimpleMappings = 0;
    ChainMapping* m_chainMappings = nullptr;
    hkInt32 m_numChainMappings = 0;
    hkInt16* m_unmappedBones = nullptr;
    hkInt32 m_numUnmappedBones = 0;
};
