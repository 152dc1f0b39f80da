/*
 * Samples the jump once and then holds it: activation, or the first update after a matching reset
 * event, computes the values into the cached members, and each update copies that cache to the
 * output members. A target that moves in mid-jump therefore changes nothing until the next reset.
 * The work is done in activate and update; modify touches neither the context nor the pose.
 */
#include "animation/nodes/ZKJumpModifier.h"

#include "animation/nodes/ZKCommonUtils.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKNodeMath.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "animkit/hkQsTransform.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEvent.h"

#include <cmath>

ZKJumpModifier* ZKJumpModifier::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new ZKJumpModifier();
    ZKNodeReflection::copySettings(*this, *copy, ZKJumpModifierClass);
    return copy;
}

void ZKJumpModifier::activate(hkbContext const& context)
{
    initializeJumpVariables(context);
}

void ZKJumpModifier::handleEvent(hkbContext const& context, hkbEvent const& event)
{
    static_cast<void>(context);
    // An id of -1 means no reset event is assigned and must not match. The handler only raises the
    // flag; the next update does the work.
    if (m_resetJumpParametersEvent != -1 && event.getId() == m_resetJumpParametersEvent)
        m_resetJumpParametersOnNextUpdate = true;
}

void ZKJumpModifier::update(hkbContext const& context, hkReal timestep)
{
    static_cast<void>(timestep);
    if (m_resetJumpParametersOnNextUpdate)
        initializeJumpVariables(context);
    updateOutputJumpVariables();
}

void ZKJumpModifier::modify(hkbContext const& context, hkbGeneratorOutput& output)
{
    static_cast<void>(context);
    static_cast<void>(output);
}

void ZKJumpModifier::initializeJumpVariables(hkbContext const& context)
{
    if (!context.m_character)
        return;
    hkQsTransform const& world = context.m_character->getWorldFromModel();
    // A scale that is not positive counts as 1, so the height never divides by zero.
    hkReal const height = std::fabs(m_jumpTargetWS.y - world.m_translation.y) / ZKCommonUtils::rootScale(context);
    // With heights 0 to 4, a target 2 above or below a character of scale 1 gives 2 / 4 = 0.5; a
    // difference of 6 is clamped to 4 and gives 1.
    hkReal const range = m_maxJumpHeight - m_minJumpHeight;
    // Equal (or swapped) heights leave no range to map into: the lowest jump.
    m_cachedJumpBlendValue =
        range > 0.0f ? (ZKNodeMath::clamp(height, m_minJumpHeight, m_maxJumpHeight) - m_minJumpHeight) / range : 0.0f;
    m_cachedJumpBlendTransitionX = m_jumpTargetWS.x;
    m_cachedJumpBlendTransitionZ = m_jumpTargetWS.z;
    hkVector4 direction;
    if (m_useLandingDirection)
    {
        // The normalised vector is written back, so the setting itself changes here.
        m_directionAfterLandingWS = ZKNodeMath::normalized(m_directionAfterLandingWS);
        direction = m_directionAfterLandingWS;
    }
    else
    {
        hkVector4 const toTarget = ZKNodeMath::horizontal(ZKNodeMath::sub(m_jumpTargetWS, world.m_translation));
        // A target almost straight above or below leaves too short a horizontal vector to give a
        // steady direction.
        direction = ZKNodeMath::length(toTarget) < kMinHorizontalDistance
                        ? world.m_rotation.rotate({0.0f, 0.0f, 1.0f, 0.0f})
                        : ZKNodeMath::normalized(toTarget);
    }
    m_cachedJumpBlendTransitionDirX = direction.x;
    m_cachedJumpBlendTransitionDirZ = direction.z;
    updateOutputJumpVariables();
    // Cleared last: without a character the early return leaves a pending reset raised, and the
    // next update tries again.
    m_resetJumpParametersOnNextUpdate = false;
}

void ZKJumpModifier::updateOutputJumpVariables()
{
    m_jumpBlendValue = m_cachedJumpBlendValue;
    m_jumpBlendTransitionX = m_cachedJumpBlendTransitionX;
    m_jumpBlendTransitionZ = m_cachedJumpBlendTransitionZ;
    m_jumpBlendTransitionDirX = m_cachedJumpBlendTransitionDirX;
    m_jumpBlendTransitionDirZ = m_cachedJumpBlendTransitionDirZ;
}
