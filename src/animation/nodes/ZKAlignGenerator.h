#pragma once
#include "animation/nodes/ZKSampleGeneratorBase.h"

// Turns the character to face a point in the world through its one child, a synchronised parametric
// turning blend. It learns once how far each blend value turns the character over a cycle, then, each
// time a cycle of the chosen blend has played, picks the blend value whose turn best matches the
// direction to the target; a turn wider than the blend can make is taken in two halves when
// equalizeTurns is set. Facing the target within acceptableErr degrees (or standing close to it) it is
// done and sends its event at once and again every kResendInterval seconds.
class ZKAlignGenerator : public ZKSampleGeneratorBase
{
public:
    // Done also when the target lies nearer the ribcage than this share of the pelvis-ribcage length.
    static constexpr hkReal kNearShare = 0.4f;

    // A node with these settings and a fresh state.
    ZKAlignGenerator* clone(hkbNodeCloneMap& map) const override;
    void activate(hkbContext const& context) override;
    void update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue) override;

    // Samples the blend and measures its widest turn (degrees).
    void generateSamples(hkbContext const& context);
    // Chooses the blend value for the direction to the target; true when done.
    bool sampleAndSetBestBlendWeight(hkbContext const& context);
    // dirMS: the horizontal direction from the ribcage to the target; sets angleToTarget. True when done.
    bool getDirectionMSAndCheckIfDone(hkbContext const& context, hkVector4& dirMS);
    // Aims at half the turn when it is wider than the blend's widest.
    void equalizeTurnIfNeeded(hkVector4& dirMS) const;
    void startEcho(hkReal echoDuration) override;
    hkReal getTimeSinceEventSent() const { return m_timeSinceEventSent; }
    void setTimeSinceEventSent(hkReal seconds) { m_timeSinceEventSent = seconds; }

    bool m_equalizeTurns = true;
    hkReal m_timeSinceEventSent = 0.0f;
    hkReal m_maxAngularDisplacement = 0.0f;
    hkReal m_angleToTarget = 0.0f;

private:
    void sendEvent(hkbContext const& context, hkbEventQueue& queue);
};
