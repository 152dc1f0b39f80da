#pragma once
#include "behaviour/hkbGenerator.h"
#include "behaviour/hkbObjectArray.h"
#include "hkbase/hkVector4.h"

#include <vector>

class hkbBlenderGenerator;

// Turns the character toward a target by choosing where to play inside its one child, a synchronised
// parametric turning blend. On first activation it plays the blend offline once per sample of the blend
// parameter and records where each turns the character over one cycle; then it brackets the direction to
// the target between two samples, sets the interpolated parameter (by at most kMaxBlendDelta a step once
// it has one) and sends its event when facing the target, again every kResendInterval.
class ZKSampleGenerator : public hkbGenerator
{
public:
    static constexpr hkReal kMaxBlendDelta = 0.01f;
    static constexpr hkReal kResendInterval = 0.5f;
    static constexpr hkReal kNeutralBlend = 0.5f;

    // A node with these settings and a fresh state.
    ZKSampleGenerator* clone(hkbNodeCloneMap& map) const override;
    void activate(hkbContext const& context) override;
    void update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue) override;
    int getNumChildren(int flags) const override;
    void getChildren(int flags, ChildrenInfo& info) const override;
    bool isValid(char const*& errorString) const override;
    void precompute(hkbContext const& context) override;
    void updateSync(hkbContext const& context) override;
    void generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                  hkbGeneratorOutput& output, hkReal timeOffset) const override;

    // The time since the event went out and the previous facing error live after the samples' durations.
    hkReal getTimeSinceEventSent();
    void setTimeSinceEventSent(hkReal seconds);
    hkReal getPrevErr();
    void setPrevErr(hkReal degrees);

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

private:
    hkbBlenderGenerator* getBlend() const;
    hkReal& durationSlot(int offset);
    void initAnimationData(hkbContext const& context);
    void sampleAndSetBestBlendWeight(hkbContext const& context);
    // Steers the blend toward the direction to the target, by at most kMaxBlendDelta.
    void setLimitedBlendWeight(hkVector4 const& dirMS);
    void sendEvent(hkbEventQueue& queue);
};
