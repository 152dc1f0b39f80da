#pragma once
#include "animation/nodes/ZKSampleGeneratorBase.h"

// Turns the character toward a target by choosing where to play inside its one child, a synchronised
// parametric turning blend. On first activation it plays the blend offline once per sample of the blend
// parameter and records where each turns the character over one cycle; then it brackets the direction to
// the target between two samples, sets the interpolated parameter (by at most kMaxBlendDelta a step once
// it has one) and sends its event when facing the target, again every kResendInterval.
class ZKSampleGenerator : public ZKSampleGeneratorBase
{
public:
    // A node with these settings and a fresh state.
    ZKSampleGenerator* clone(hkbNodeCloneMap& map) const override;
    void activate(hkbContext const& context) override;
    void update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue) override;
    void precompute(hkbContext const& context) override;

    // The time since the event went out and the previous facing error live after the samples' durations.
    hkReal getTimeSinceEventSent();
    void setTimeSinceEventSent(hkReal seconds);
    hkReal getPrevErr();
    void setPrevErr(hkReal degrees);

private:
    hkReal& durationSlot(int offset);
    void initAnimationData(hkbContext const& context);
    void sampleAndSetBestBlendWeight(hkbContext const& context);
    void sendEvent(hkbEventQueue& queue);
};
