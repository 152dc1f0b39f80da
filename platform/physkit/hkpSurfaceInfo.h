/*
 * Carries what a support check finds beneath a character; a fresh value means unsupported, with
 * the normal along +y.
 */
#pragma once
#include "hkbase/hkVector4.h"

// What is under a character proxy.
struct hkpSurfaceInfo
{
    enum SupportedState
    {
        UNSUPPORTED = 0,
        SLIDING = 1,
        SUPPORTED = 2,
    };

    SupportedState m_supportedState = UNSUPPORTED;
    hkVector4 m_surfaceNormal{0.0f, 1.0f, 0.0f, 0.0f};
    hkVector4 m_surfaceVelocity;
    hkReal m_surfaceDistanceExcess = 0.0f;
    bool m_surfaceIsDynamic = false;
};
