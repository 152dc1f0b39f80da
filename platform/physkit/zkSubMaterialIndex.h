#pragma once
#include "physkit/hkBaseTypes.h"

// The slot of a section's multi-material that draws it.
struct zkSubMaterialIndex
{
    hkUint16 m_subMaterialIndex = 0;
};
