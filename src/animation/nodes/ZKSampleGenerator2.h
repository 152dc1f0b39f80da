#pragma once
#include "animation/nodes/ZKSampleGeneratorBase.h"

// The sample generator that keeps its state in members: as the first, it turns the character toward the
// target through its turning blend; once facing it, it eases the blend back to neutral over kSlowDownTime,
// re-checks the target whenever the event is due again and starts over when the target has moved away.
class ZKSampleGenerator2 : public ZKSampleGeneratorBase
{
public:
    static constexpr hkReal kDoNotSlowDownBlend = -1.0f;
    static constexpr hkReal kSlowDownTime = 0.7f;
    // Within this of neutral the easing ends.
    static constexpr hkReal kNeutralTolerance = 0.0005f;

    // A node with these settings and a fresh state.
    ZKSampleGenerator2* clone(hkbNodeCloneMap& map) const override;
    void activate(hkbContext const& context) override;
    void update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue) override;
    void startEcho(hkReal echoDuration) override;

    hkReal m_slowDownBlendTime = 0.0f;
    hkReal m_prevError = 0.0f;
    hkReal m_timeSinceEventSent = 0.0f;

private:
    bool convertTargetPtToDirMS(hkbContext const& context, hkVector4& dirMS);
    void sampleAndSetBestBlendWeight(hkbContext const& context);
    // Facing the target: the event when due (or a restart when the target has moved), and the easing.
    void updateWhileDone(hkbContext const& context, hkReal timestep, hkbEventQueue& queue);
    void easeTowardNeutral(hkReal timestep);
    void restart();
};
