#pragma once
#include "physkit/hkxAttributeHolder.h"

// Describes the user channels of a mesh's sections, or carries named data of the whole mesh in
// its attribute groups ("ZKBoundingVolumes").
struct hkxMeshUserChannelInfo : hkxAttributeHolder
{
    char const* m_name = nullptr;
    char const* m_className = nullptr;
};
