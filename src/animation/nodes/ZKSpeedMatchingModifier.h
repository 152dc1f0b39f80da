#pragma once
#include "behaviour/hkbModifier.h"
#include "hkbase/hkVector4.h"

// A graph node that carries the momentum of the animation into free movement. Graph files name it and give
// its members; it leaves the pose as it comes.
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
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override;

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
