#pragma once
#include "hkbase/hkVector4.h"

class hkpShapePhantom;

// Everything a character proxy is made from.
struct hkpCharacterProxyCinfo
{
    hkVector4 m_position;
    hkVector4 m_velocity;
    hkReal m_dynamicFriction = 1.0f;
    hkReal m_staticFriction = 0.0f;
    // Contacts closer than this are kept and count for support.
    hkReal m_keepContactTolerance = 0.1f;
    // The gap the proxy keeps from surfaces.
    hkReal m_keepDistance = 0.05f;
    hkVector4 m_up{0.0f, 1.0f, 0.0f, 0.0f};
    hkpShapePhantom* m_shapePhantom = nullptr;
    hkReal m_extraUpStaticFriction = 0.0f;
    hkReal m_extraDownStaticFriction = 0.0f;
    // The largest force the proxy pushes bodies with.
    hkReal m_characterStrength = 5000.0f;
    hkReal m_characterMass = 0.0f;
    // Surfaces steeper than this (radians from up) do not support the proxy and stop it like walls.
    hkReal m_maxSlope = 1.04719755f;
    hkReal m_penetrationRecoverySpeed = 1.0f;
    int m_maxCastIterations = 10;
    // Kept for the proxy's owner: a proxy dragged by hand marks it and clears it when it moves by
    // itself again; the stand-in's support check always reads the current contacts.
    bool m_refreshManifoldInCheckSupport = false;
};
