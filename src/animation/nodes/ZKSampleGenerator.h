#pragma once
#include "behaviour/hkbGenerator.h"
#include "behaviour/hkbObjectArray.h"
#include "hkbase/hkVector4.h"

#include <vector>

// A graph node that plays a parametric blend at the sample that turns the character toward a target.
// Described to the kit with its members so graph files can name it; it does not act on the graph yet: it
// leaves the pose as it comes.. Graph files name it and give its members; it leaves the pose as it comes.
class ZKSampleGenerator : public hkbGenerator
{
public:
    // A node with these settings and a fresh state.
    ZKSampleGenerator* clone(hkbNodeCloneMap& map) const override;
    void generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                  hkbGeneratorOutput& output, hkReal timeOffset) const override;

    hkbObjectArray m_generator;
    hkInt32 m_eventWhenDone = -1;
    hkVector4 m_targetPointWS;
    hkReal m_acceptableErr = 5.0f;
    hkInt32 m_numSamples = 16;
    hkVector4 m_characterForwardMS{0.0f, 0.0f, 1.0f, 0.0f};
    std::vector<hkVector4> m_samples;
    std::vector<hkReal> m_durations;
    hkReal m_elapsedTime = 0.0f;
    hkReal m_currBlendWeight = 0.0f;
    hkReal m_currBlendDuration = 0.0f;
    bool m_useAnimationData = false;
    bool m_done = false;
    bool m_eventSent = false;
};
