#pragma once
#include "animation/nodes/ZKHeadlookCore.h"

// Turns the neck and head toward a target with tilt between -maxTiltDegrees and -minTiltDegrees,
// and gives the pan and tilt as blend weights from 0 to 1.
class ZKHeadlookModifierTwo : public ZKHeadlookCore
{
public:
    static constexpr hkReal kReplacedMaxRate = 360.0f;
    static constexpr hkReal kReplacedMaxDelta = 720.0f;
    static constexpr hkReal kReplacedKP = 2.0f;
    static constexpr hkReal kReplacedKD = 1.6f;

    ZKHeadlookModifierTwo()
    {
        m_kD = 16.0f;
        m_kI = 0.0f;
    }

    // A node with these settings and a fresh state.
    ZKHeadlookModifierTwo* clone(hkbNodeCloneMap& map) const override;
    void clampToTiltLimit() override;

    hkReal m_minTiltDegrees = 0.0f;
    hkReal m_outputTiltWeight = 0.0f;
    hkReal m_outputPanWeight = 0.0f;

protected:
    void replaceWeakGains() override;
    void updateOutputVariables() override;
};
