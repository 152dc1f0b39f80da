#pragma once
#include "behaviour/hkbModifier.h"
#include "hkbase/hkVector4.h"

// Carries the momentum of the animation into free movement. Matching, it measures the velocity the animation
// below it gives the character, in model space. Playing (after its start-playing event), it pushes the
// character forward by its own speed, which gains downhill, loses uphill and drags on level ground, and sends
// its below-threshold event once when that speed falls under the threshold.
class ZKSpeedMatchingModifier : public hkbModifier
{
public:
    enum Mode
    {
        MODE_MATCH = 0,
        MODE_PLAY = 1,
    };

    // A node with these settings and a fresh state.
    ZKSpeedMatchingModifier* clone(hkbNodeCloneMap& map) const override;
    void activate(hkbContext const& context) override;
    void handleEvent(hkbContext const& context, hkbEvent const& event) override;
    void updateWithQueue(hkbContext const& context, hkReal timestep, hkbEventQueue& queue) override;
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override;

    // Twice the gravity: the squared speed one metre of height is worth.
    static constexpr hkReal kTwiceGravity = 19.6f;
    // Height energy below this counts as level ground, where drag applies.
    static constexpr hkReal kLevelBand = 0.1f;
    static constexpr hkReal kDragFactor = 2.0f;

    // The playing speed after the character's move since the last measurement.
    hkReal computeMomentum(hkbContext const& context);
    void matchSpeed(hkbContext const& context, hkbGeneratorOutput const& output);
    bool shouldSendBelowThresholdEvent(hkReal speed) const;

    hkInt32 m_startPlayingEventId = -1;
    hkInt32 m_startMatchingEventId = -1;
    hkInt32 m_belowThresholdEventId = -1;
    hkVector4 m_offsetPerSecondMS;
    hkReal m_dragGain = 0.5f;
    hkReal m_minSpeedThreshold = 0.1f;
    bool m_enableGravity = false;
    hkReal m_raycastDistanceDown = 0.1f;
    hkUint32 m_collisionFilterInfo = 3;
    hkReal m_timeSinceLastModify = 0.0f;
    hkInt32 m_mode = 0;
    bool m_eventSent = false;
    bool m_inContact = false;
    hkVector4 m_surfaceNormalWS;
    hkVector4 m_oldPositionWS;
};
