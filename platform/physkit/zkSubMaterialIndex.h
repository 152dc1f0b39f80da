#pragma once
#include "hkbase/hkBaseTypes.h"

// The slot of a section's multi-material that draws it.
struct zkSubMaterialIndex
{
    hkUint16 m_subMaterialIndex = 0;
};
