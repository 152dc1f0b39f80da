#pragma once
#include "hkbase/hkBaseTypes.h"

// Gains with which a ragdoll's bodies follow an animated pose.
class hkaKeyFrameHierarchyUtility
{
public:
    // Twelve reals, as they are stored in behaviour files.
    struct ControlData
    {
        hkReal m_hierarchyGain = 0.17f;
        hkReal m_velocityDamping = 0.0f;
        hkReal m_accelerationGain = 1.0f;
        hkReal m_velocityGain = 0.6f;
        hkReal m_positionGain = 0.05f;
        hkReal m_positionMaxLinearVelocity = 1.4f;
        hkReal m_positionMaxAngularVelocity = 1.8f;
        hkReal m_snapGain = 0.1f;
        hkReal m_snapMaxLinearVelocity = 0.3f;
        hkReal m_snapMaxAngularVelocity = 0.3f;
        hkReal m_snapMaxLinearDistance = 0.03f;
        hkReal m_snapMaxAngularDistance = 0.1f;
    };
    static_assert(sizeof(ControlData) == 12 * sizeof(hkReal));
};
