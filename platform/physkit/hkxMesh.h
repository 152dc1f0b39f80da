/*
 * Holds a mesh as two counted arrays of pointers, its sections and its user-channel descriptions.
 */
#pragma once
#include "hkbase/hkBaseTypes.h"

struct hkxMeshSection;
struct hkxMeshUserChannelInfo;

struct hkxMesh
{
    hkxMeshSection** m_sections = nullptr;
    hkInt32 m_numSections = 0;
    hkxMeshUserChannelInfo** m_userChannelInfos = nullptr;
    hkInt32 m_numUserChannelInfos = 0;
};
