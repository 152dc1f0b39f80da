#pragma once
#include "hkbase/hkVector4.h"
#include "physkit/hkMatrix3.h"

// A body's mass, volume, centre of mass and inertia tensor about it.
struct hkpMassProperties
{
    hkReal m_volume = 0.0f;
    hkReal m_mass = 0.0f;
    hkVector4 m_centerOfMass;
    hkMatrix3 m_inertiaTensor;
};
