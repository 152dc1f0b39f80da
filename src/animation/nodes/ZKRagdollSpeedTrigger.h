#pragma once
#include "behaviour/hkbModifier.h"
#include "hkbase/hkVector4.h"

// A graph node that raises its event when the character's ragdoll has come to rest: at the first update after
// `minTime` seconds of activity with the ragdoll's smoothed speed under the threshold, then again after every
// further second while it stays active. It watches the ragdoll's root body and leaves the pose as it comes; a
// character without a ragdoll leaves its estimate as it stands.
class ZKRagdollSpeedTrigger : public hkbModifier
{
public:
    // Frame times at or under this count as this (seconds).
    static constexpr hkReal kMinTimestep = 0.005f;
    static constexpr hkReal kResendInterval = 1.0f;
    static constexpr hkReal kStartSpeed = 5.0f;
    static constexpr hkReal kNewSpeedWeight = 0.25f;

    // A node with these settings and a fresh state.
    ZKRagdollSpeedTrigger* clone(hkbNodeCloneMap& map) const override;
    void activate(hkbContext const& context) override;
    void updateWithQueue(hkbContext const& context, hkReal timestep, hkbEventQueue& queue) override;
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override;

    bool timeToResendEvent() const;
    bool okToSendEventForFirstTime() const;
    // Nothing for the id -1.
    void sendEvent(hkInt32 eventId, hkbEventQueue& queue);

    hkReal m_minSpeedThreshold = 0.1f;
    hkInt32 m_eventWhenUnderMinThreshold = -1;
    hkReal m_minTime = 0.5f;
    bool m_enableTrigger = true;
    hkReal m_elapsedTimeSinceActivation = 0.0f;
    hkReal m_elapsedTimeSinceEventSent = 0.0f;
    hkReal m_timestep = 0.0f;
    hkVector4 m_oldPosition;
    bool m_eventSent = false;
    hkReal m_avgSpeed = 0.0f;
    // The first modify after activation only records the position.
    bool m_firstModify = true;
};
