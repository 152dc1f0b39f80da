#pragma once
#include "hkbase/hkBaseTypes.h"

struct hkxMaterial;

// One part of a mesh drawn with one material. Its geometry lives in its user channels, objects
// of the engine's classes (a "zkFastMeshBuffer" among them).
struct hkxMeshSection
{
    hkxMaterial* m_material = nullptr;
    hkVariant* m_userChannels = nullptr;
    hkInt32 m_numUserChannels = 0;
};
