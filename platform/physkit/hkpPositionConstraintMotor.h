#pragma once
#include "physkit/hkpConstraintMotor.h"

// A motor that pulls toward a target position with a limited force.
class hkpPositionConstraintMotor : public hkpConstraintMotor
{
public:
    explicit hkpPositionConstraintMotor(hkReal currentPosition = 0.0f)
        : hkpConstraintMotor(TYPE_POSITION), m_currentPosition(currentPosition)
    {
    }

    hkReal m_minForce = -1.0e6f;
    hkReal m_maxForce = 1.0e6f;
    hkReal m_tau = 0.8f;
    hkReal m_damping = 1.0f;
    hkReal m_proportionalRecoveryVelocity = 2.0f;
    hkReal m_constantRecoveryVelocity = 1.0f;
    hkReal m_currentPosition;
};
