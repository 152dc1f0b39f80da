#pragma once
#include "hkbase/hkVector4.h"

// A camera: from, focus and up, vertical field of view (radians), near and far.
struct hkxCamera
{
    hkVector4 m_from;
    hkVector4 m_focus;
    hkVector4 m_up;
    hkReal m_fov = 0.0f;
    hkReal m_far = 0.0f;
    hkReal m_near = 0.0f;
    bool m_leftHanded = false;
};
