#pragma once
#include "behaviour/hkbGenerator.h"
#include "behaviour/hkbObjectArray.h"
#include "hkbase/hkVector4.h"

#include <vector>

class hkbBlenderGenerator;
class hkClass;

// What the two sample generators share: their one child, a synchronised parametric turning blend,
// played offline once per sample of its parameter on first activation, and the parameter steered
// from those samples toward the direction of the target.
class ZKSampleGeneratorBase : public hkbGenerator
{
public:
    static constexpr hkReal kMaxBlendDelta = 0.01f;
    static constexpr hkReal kResendInterval = 0.5f;
    static constexpr hkReal kNeutralBlend = 0.5f;

    int getNumChildren(int flags) const override;
    void getChildren(int flags, ChildrenInfo& info) const override;
    bool isValid(char const*& errorString) const override;
    void updateSync(hkbContext const& context) override;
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

protected:
    // copy takes this node's name, bindings, the members klass authors and clones of its children.
    void cloneInto(ZKSampleGeneratorBase& copy, hkbNodeCloneMap& map, hkClass const& klass) const;
    hkbBlenderGenerator* getBlend() const;
    // Samples the blend; false, sampling nothing, without a blend or with fewer than two samples.
    bool initAnimationData(hkbContext const& context);
    // Steers the blend toward the direction to the target, by at most kMaxBlendDelta.
    void setLimitedBlendWeight(hkVector4 const& dirMS);
};
