#pragma once
#include "animkit/hkMatrix4.h"

struct hkxMesh;

// A node's hold on a skinned mesh.
struct hkxSkinBinding
{
    hkxMesh* m_mesh = nullptr;
    hkMatrix4 m_initSkinTransform;
};
