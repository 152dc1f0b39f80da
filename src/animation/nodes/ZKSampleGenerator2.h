#pragma once
#include "behaviour/hkbGenerator.h"
#include "behaviour/hkbObjectArray.h"
#include "hkbase/hkVector4.h"

#include <vector>

class hkbBlenderGenerator;

// The sample generator that keeps its state in members: as the first, it turns the character toward the
// target through its turning blend; once facing it, it eases the blend back to neutral over kSlowDownTime,
// re-checks the target whenever the event is due again and starts over when the target has moved away.
class ZKSampleGenerator2 : public hkbGenerator
{
public:
    static constexpr hkReal kMaxBlendDelta = 0.01f;
    static constexpr hkReal kResendInterval = 0.5f;
    static constexpr hkReal kDoNotSlowDownBlend = -1.0f;
    static constexpr hkReal kSlowDownTime = 0.7f;
    static constexpr hkReal kNeutralBlend = 0.5f;
    // Within this of neutral the easing ends.
    static constexpr hkReal kNeutralTolerance = 0.0005f;

    // A node with these settings and a fresh state.
    ZKSampleGenerator2* clone(hkbNodeCloneMap& map) const override;
    void activate(hkbContext const& context) override;
    void update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue) override;
    int getNumChildren(int flags) const override;
    void getChildren(int flags, ChildrenInfo& info) const override;
    bool isValid(char const*& errorString) const override;
    void updateSync(hkbContext const& context) override;
    void startEcho(hkReal echoDuration) override;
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
    hkReal m_slowDownBlendTime = 0.0f;
    hkReal m_prevError = 0.0f;
    hkReal m_timeSinceEventSent = 0.0f;
    bool m_useAnimationData = false;
    bool m_done = false;
    bool m_eventSent = false;

private:
    hkbBlenderGenerator* getBlend() const;
    void initAnimationData(hkbContext const& context);
    bool convertTargetPtToDirMS(hkbContext const& context, hkVector4& dirMS);
    void sampleAndSetBestBlendWeight(hkbContext const& context);
    void setLimitedBlendWeight(hkVector4 const& dirMS);
    // Facing the target: the event when due (or a restart when the target has moved), and the easing.
    void updateWhileDone(hkbContext const& context, hkReal timestep, hkbEventQueue& queue);
    void easeTowardNeutral(hkReal timestep);
    void restart();
};
