#pragma once
#include "behaviour/hkbModifier.h"
#include "hkbase/hkVector4.h"

// A graph node that sends an event when the ragdoll has come to rest. Graph files name it and give its
// members; it leaves the pose as it comes.
class ZKRagdollSpeedTrigger : public hkbModifier
{
public:
    // A node with these settings and a fresh state.
    ZKRagdollSpeedTrigger* clone(hkbNodeCloneMap& map) const override;
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override;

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
};
