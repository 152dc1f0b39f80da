#pragma once
#include "hkbase/hkBaseTypes.h"
#include "physkit/hkReferencedObject.h"

// One gait band of the energy modifier: the energy above which it holds, the event that enters it
// and the clip speed computed across it.
class ZKThreshold : public hkReferencedObject
{
public:
    hkInt32 m_event = -1;
    hkReal m_threshold = 0.0f;
    bool m_calcClipSpeed = true;
    hkReal m_clipSpeedMin = 0.0f;
    hkReal m_clipSpeedMax = 1.0f;
    hkReal m_clipSpeedVariable = 0.0f;
    hkReal m_avgLinearVel = 0.0f;
    hkReal m_maxLinearVel = 0.0f;
    hkReal m_maxAngVel = 0.0f;
    hkReal m_avgAngVel = 0.0f;
    // Seconds since the band's event was last sent.
    hkReal m_numSamples = 0.0f;
};
