#pragma once
#include "hkbase/hkVector4.h"

// A rotation as a unit quaternion: (x, y, z) imaginary, w real.
struct hkQuaternion
{
    hkVector4 m_vec{0.0f, 0.0f, 0.0f, 1.0f};
};
