/*
 * Hands a measured animation velocity over to self-driven forward motion through
 * m_offsetPerSecondMS, which both modes write. updateWithQueue adds up elapsed time, and modify
 * spends it and sets it back to zero, so modify can measure or push only after an update with a
 * positive timestep. The threshold check in updateWithQueue therefore judges the speed left by an
 * earlier modify.
 */
#include "animation/nodes/ZKSpeedMatchingModifier.h"

#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKNodeMath.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "animkit/hkQsTransform.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEvent.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutput.h"

#include <cmath>

ZKSpeedMatchingModifier* ZKSpeedMatchingModifier::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new ZKSpeedMatchingModifier();
    ZKNodeReflection::copySettings(*this, *copy, ZKSpeedMatchingModifierClass);
    return copy;
}

void ZKSpeedMatchingModifier::activate(hkbContext const& context)
{
    static_cast<void>(context);
    m_timeSinceLastModify = 0.0f;
    m_mode = MODE_MATCH;
    m_eventSent = false;
}

void ZKSpeedMatchingModifier::handleEvent(hkbContext const& context, hkbEvent const& event)
{
    static_cast<void>(context);
    if (event.getId() == m_startPlayingEventId)
    {
        m_mode = MODE_PLAY;
        // Each start of playing arms the below-threshold event again.
        m_eventSent = false;
    }
    else if (event.getId() == m_startMatchingEventId)
        m_mode = MODE_MATCH;
}

void ZKSpeedMatchingModifier::updateWithQueue(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    static_cast<void>(context);
    m_timeSinceLastModify += timestep;
    if (shouldSendBelowThresholdEvent(ZKNodeMath::length(m_offsetPerSecondMS)))
    {
        queue.enqueue(m_belowThresholdEventId);
        m_eventSent = true;
    }
}

bool ZKSpeedMatchingModifier::shouldSendBelowThresholdEvent(hkReal speed) const
{
    return m_mode == MODE_PLAY && !m_eventSent && speed < m_minSpeedThreshold && m_belowThresholdEventId != -1;
}

void ZKSpeedMatchingModifier::modify(hkbContext const& context, hkbGeneratorOutput& output)
{
    if (!context.m_character)
        return;
    // Playing with no elapsed time falls through to matchSpeed, which then returns at once, so the
    // velocity is kept.
    if (m_timeSinceLastModify > 0.0f && m_mode == MODE_PLAY)
    {
        // Must run before the velocity is overwritten and the time cleared, since it reads both.
        // Direction is dropped here: a matched velocity of (3, 0, 4) enters as speed 5.
        hkReal const speed = computeMomentum(context);
        m_offsetPerSecondMS = {0.0f, 0.0f, speed, 0.0f};
        hkQsTransform& world = output.getWorldFromModel();
        hkVector4 const step = world.m_rotation.rotate({0.0f, 0.0f, speed * m_timeSinceLastModify, 0.0f});
        world.m_translation = ZKNodeMath::add(world.m_translation, step);
        m_timeSinceLastModify = 0.0f;
        return;
    }
    matchSpeed(context, output);
    m_timeSinceLastModify = 0.0f;
    m_oldPositionWS = context.m_character->getWorldFromModel().m_translation;
}

void ZKSpeedMatchingModifier::matchSpeed(hkbContext const& context, hkbGeneratorOutput const& output)
{
    // No time has passed since the last measurement (a second evaluation in one frame, or a paused
    // frame): the velocity cannot be measured and the last one stands.
    if (!(m_timeSinceLastModify > 0.0f))
        return;
    hkQsTransform const& next = output.getWorldFromModel();
    hkVector4 const moved = ZKNodeMath::sub(next.m_translation, context.m_character->getWorldFromModel().m_translation);
    m_offsetPerSecondMS = next.m_rotation.rotateInverse(ZKNodeMath::mul(moved, 1.0f / m_timeSinceLastModify));
    m_offsetPerSecondMS.w = 0.0f;
}

hkReal ZKSpeedMatchingModifier::computeMomentum(hkbContext const& context)
{
    hkReal const vsq = ZKNodeMath::dot(m_offsetPerSecondMS, m_offsetPerSecondMS);
    hkVector4 const position = context.m_character->getWorldFromModel().m_translation;
    // Squared speed gained or lost through height: at speed 3, a drop of 0.5 gives 9.8 + 9 = 18.8,
    // so about 4.34, and a climb of 0.2 gives -3.92 + 9 = 5.08, so about 2.25.
    hkReal const height = -kTwiceGravity * (position.y - m_oldPositionWS.y);
    hkReal const energy = height + vsq;
    hkReal speed = energy < 0.0f ? -std::sqrt(-energy) : std::sqrt(energy);
    // With the default gain, speed 3 and a step of 0.1 s, drag takes 2 * 0.5 * 0.1 * 9 = 0.9. The
    // negated test also turns a NaN speed into zero.
    if (std::fabs(height) < kLevelBand)
    {
        speed -= kDragFactor * m_dragGain * m_timeSinceLastModify * vsq;
        if (!(speed > 0.0f))
            speed = 0.0f;
    }
    m_oldPositionWS = position;
    return speed;
}
