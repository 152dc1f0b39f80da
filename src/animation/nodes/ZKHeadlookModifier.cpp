/*
 * Gives the head-look node its symmetric tilt limit, fixed replacement gains and cloning, all
 * acting on members it inherits from ZKHeadlookCore.
 */
#include "animation/nodes/ZKHeadlookModifier.h"

#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKNodeMath.h"
#include "animation/nodes/ZKNodeReflection.h"

void ZKHeadlookModifier::replaceWeakGains()
{
    m_maxDegreesPerSecond = kReplacedMaxRate;
    m_maxDeltaDegreesPerSecond = kReplacedMaxDelta;
    m_kP = kReplacedKP;
    m_kD = kReplacedKD;
}

void ZKHeadlookModifier::clampToTiltLimit()
{
    // An angle exactly on the limit returns with its tilt state untouched; with a limit of 45, 50
    // becomes 45 and the two values below are cleared.
    if (m_angleTilt <= m_maxTiltDegrees && m_angleTilt >= -m_maxTiltDegrees)
        return;
    m_angleTilt = ZKNodeMath::clamp(m_angleTilt, -m_maxTiltDegrees, m_maxTiltDegrees);
    m_cumITilt = 0.0f;
    m_degreesPerSecondTilt = 0.0f;
}

ZKHeadlookModifier* ZKHeadlookModifier::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new ZKHeadlookModifier();
    ZKNodeReflection::copySettings(*this, *copy, ZKHeadlookModifierClass);
    return copy;
}
