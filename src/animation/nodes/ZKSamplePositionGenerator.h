#pragma once
#include "behaviour/hkbGenerator.h"
#include "behaviour/hkbObjectArray.h"
#include "hkbase/hkVector4.h"

#include <vector>

class hkbBlenderGenerator;

// Chooses where to play inside its first child, a synchronised parametric blend of clips (jumps of growing
// length, say), so that the motion ends at a target point. The blend is played offline once per sample of its
// parameter and the character's end position after sampleAtPercentLocalTime of a cycle recorded; at run time
// the target's distance from the ribcage is bracketed between two samples. A target reached or behind sends
// the done event (again every kResendInterval); a target beyond the farthest sample switches to the second
// child and sends the out-of-range event once.
class ZKSamplePositionGenerator : public hkbGenerator
{
public:
    static constexpr hkReal kResendInterval = 0.5f;

    // A node with these settings and a fresh state.
    ZKSamplePositionGenerator* clone(hkbNodeCloneMap& map) const override;
    void activate(hkbContext const& context) override;
    void update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue) override;
    int getNumChildren(int flags) const override;
    void getChildren(int flags, ChildrenInfo& info) const override;
    bool isValid(char const*& errorString) const override;
    void startEcho(hkReal echoDuration) override;
    void generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                  hkbGeneratorOutput& output, hkReal timeOffset) const override;

    // The farthest reach (the last sample); false before sampling.
    bool getMaxRange(hkVector4& out) const;
    // Samples the blend unless done before; scale multiplies the positions and is kept.
    void generateSamplesAsRequired(hkbContext const& context, hkReal scale);
    // out: the target relative to the ribcage, masked. True when reached or behind.
    bool convertTargetPtToPosMS(hkbContext const& context, hkVector4& out) const;
    hkReal getTimeSinceEventSent();
    void setTimeSinceEventSent(hkReal seconds);

    hkbObjectArray m_generator;
    hkInt32 m_eventWhenDone = -1;
    hkInt32 m_eventIfOutOfRange = -1;
    hkVector4 m_targetPointWS;
    hkReal m_acceptableErr = 5.0f;
    hkReal m_sampleAtPercentLocalTime = 1.0f;
    hkInt32 m_numSamples = 16;
    hkVector4 m_characterForwardMS{0.0f, 0.0f, 1.0f, 0.0f};
    hkVector4 m_mask{1.0f, 0.0f, 1.0f, 0.0f};
    hkReal m_outOfRangeEpsilon = 0.001f;
    hkReal m_scale = 1.0f;
    std::vector<hkVector4> m_samples;
    std::vector<hkReal> m_durations;
    hkReal m_elapsedTime = 0.0f;
    hkReal m_currBlendWeight = 0.0f;
    hkReal m_currBlendDuration = 0.0f;
    bool m_useAnimationData = false;
    bool m_done = false;
    bool m_eventIfOutOfRangeSent = false;
    bool m_outOfRange = false;

private:
    hkbBlenderGenerator* getBlend() const;
    hkReal maskedLength(hkVector4 const& v) const;
    void checkIfDone(hkbContext const& context);
    void findInterval(hkReal distance, int& lo, int& hi);
    void findBestBlendWeight(hkReal distance);
    void sampleAndSetBestBlendWeight(hkbContext const& context);
    bool playsOutOfRangeChild() const;
};
