#pragma once
#include "hkbase/hkBaseTypes.h"

class hkMatrix4;
struct hkaSkeleton;
struct hkxMesh;

// Binds a skinned mesh to a skeleton: the mesh's bone map and, per bone of the skeleton, the
// transform from the skin mesh's space into that bone's space (the inverse bind pose).
struct hkaMeshBinding
{
    hkxMesh* m_mesh = nullptr;
    hkaSkeleton* m_skeleton = nullptr;
    hkInt16* m_boneMap = nullptr;
    hkInt32 m_numBoneMap = 0;
    hkMatrix4* m_boneFromSkinMeshTransforms = nullptr;
    hkInt32 m_numBoneFromSkinMeshTransforms = 0;
};
