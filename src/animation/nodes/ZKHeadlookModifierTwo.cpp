/*
 * Gives the second head-look node a tilt range with separate lower and upper bounds, its own
 * replacement gains, and pan and tilt weights worked out from the current angles.
 */
#include "animation/nodes/ZKHeadlookModifierTwo.h"

#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKNodeReflection.h"

void ZKHeadlookModifierTwo::replaceWeakGains()
{
    m_maxDegreesPerSecond = kReplacedMaxRate;
    m_maxDeltaDegreesPerSecond = kReplacedMaxDelta;
    m_kP = kReplacedKP;
    m_kD = kReplacedKD;
}

void ZKHeadlookModifierTwo::clampToTiltLimit()
{
    // A minimum of 10 and a maximum of 45 allow -45 to -10, so a tilt of 0 becomes -10.
    if (m_angleTilt < -m_maxTiltDegrees)
        m_angleTilt = -m_maxTiltDegrees;
    else if (m_angleTilt > -m_minTiltDegrees)
        m_angleTilt = -m_minTiltDegrees;
    else
        return;
    m_cumITilt = 0.0f;
    m_degreesPerSecondTilt = 0.0f;
}

void ZKHeadlookModifierTwo::updateOutputVariables()
{
    // A zero range has no weight to spread; the weights keep their last values.
    if (m_maxPanDegrees != 0.0f)
        m_outputPanWeight = (m_anglePan + m_maxPanDegrees) / (2.0f * m_maxPanDegrees);
    // With limits 0 and 45, tilt 0 gives 0, -22.5 gives 0.5 and -45 gives 1; staying within 0 to 1
    // relies on the bounds clampToTiltLimit() sets.
    if (m_minTiltDegrees != m_maxTiltDegrees)
        m_outputTiltWeight = (m_minTiltDegrees + m_angleTilt) / (m_minTiltDegrees - m_maxTiltDegrees);
}

ZKHeadlookModifierTwo* ZKHeadlookModifierTwo::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new ZKHeadlookModifierTwo();
    ZKNodeReflection::copySettings(*this, *copy, ZKHeadlookModifierTwoClass);
    return copy;
}
