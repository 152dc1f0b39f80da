/*
 * Watches the speed of ragdoll bone 0 and queues an event once its smoothed value is low enough.
 * The work is split: updateWithQueue stores the frame time, advances the clocks and decides
 * whether to send, while modify measures the speed with that stored time. The decision therefore
 * rests on the average left by the latest modify. activate resets all of this state.
 */
#include "animation/nodes/ZKRagdollSpeedTrigger.h"

#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKNodeMath.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "animkit/hkQsTransform.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbRagdollController.h"
#include "physkit/hkaRagdollInstance.h"

#include <algorithm>

ZKRagdollSpeedTrigger* ZKRagdollSpeedTrigger::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new ZKRagdollSpeedTrigger();
    ZKNodeReflection::copySettings(*this, *copy, ZKRagdollSpeedTriggerClass);
    return copy;
}

void ZKRagdollSpeedTrigger::activate(hkbContext const& context)
{
    static_cast<void>(context);
    m_elapsedTimeSinceActivation = 0.0f;
    m_elapsedTimeSinceEventSent = 0.0f;
    m_oldPosition = {};
    // Starting high keeps the event back until enough samples are in. With the ragdoll at rest
    // each sample leaves 0.75 of the average, so from 5 it takes 14 samples to fall under the
    // default threshold of 0.1 (about 0.119 after 13, 0.089 after 14).
    m_avgSpeed = kStartSpeed;
    m_eventSent = false;
    m_firstModify = true;
}

void ZKRagdollSpeedTrigger::updateWithQueue(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    static_cast<void>(context);
    m_timestep = std::max(timestep, kMinTimestep);
    m_elapsedTimeSinceActivation += m_timestep;
    if (m_eventSent)
        m_elapsedTimeSinceEventSent += m_timestep;
    if (okToSendEventForFirstTime() || timeToResendEvent())
        sendEvent(m_eventWhenUnderMinThreshold, queue);
}

void ZKRagdollSpeedTrigger::modify(hkbContext const& context, hkbGeneratorOutput& output)
{
    static_cast<void>(output);
    hkbRagdollController* controller =
        context.m_character ? context.m_character->getRagdollController() : nullptr;
    hkaRagdollInstance* ragdoll = controller ? controller->getRagdoll() : nullptr;
    if (!ragdoll || ragdoll->getNumBones() == 0)
        return;
    hkQsTransform root;
    ragdoll->getWorldFromBoneTransform(0, root);
    hkVector4 const p = root.m_translation;
    if (m_firstModify)
        m_firstModify = false;
    else
    {
        // Bounded again because the stored time is 0 until the first updateWithQueue, and it is a
        // divisor here.
        hkReal const dt = std::max(m_timestep, kMinTimestep);
        hkReal const speed = ZKNodeMath::length(ZKNodeMath::sub(p, m_oldPosition)) / dt;
        // An average of 5 and a new speed of 1 give 0.25 + 3.75 = 4.
        m_avgSpeed = kNewSpeedWeight * speed + (1.0f - kNewSpeedWeight) * m_avgSpeed;
    }
    m_oldPosition = p;
}

// Speed plays no part here: once sent, the event repeats even if the ragdoll moves again, until
// activate clears the flag.
bool ZKRagdollSpeedTrigger::timeToResendEvent() const
{
    return m_eventSent && m_elapsedTimeSinceEventSent > kResendInterval;
}

bool ZKRagdollSpeedTrigger::okToSendEventForFirstTime() const
{
    return m_elapsedTimeSinceActivation > m_minTime && m_avgSpeed < m_minSpeedThreshold && !m_eventSent;
}

void ZKRagdollSpeedTrigger::sendEvent(hkInt32 eventId, hkbEventQueue& queue)
{
    // Returns before the flag is set, so a node without an event never counts as having sent one.
    if (eventId == -1)
        return;
    queue.enqueue(eventId);
    m_elapsedTimeSinceEventSent = 0.0f;
    m_eventSent = true;
}
