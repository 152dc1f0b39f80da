#pragma once
#include "hkbase/hkBaseTypes.h"

// How hard and how fast a ragdoll's powered joints follow their targets.
struct hkbPoweredRagdollControlData
{
    hkReal m_maxForce = 50.0f;
    hkReal m_tau = 0.8f;
    hkReal m_damping = 1.0f;
    hkReal m_proportionalRecoveryVelocity = 2.0f;
    hkReal m_constantRecoveryVelocity = 1.0f;
};
