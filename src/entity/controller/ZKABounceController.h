#pragma once
#include "core/math/ZKEntityHandle.h"
#include "entity/ZKController.h"

class IZKUTimekeeper;
class ZKEnabler;
class ZKUTransform;

// Pops its entity's drawn size: from 0 it overshoots and undershoots 1 with an envelope decaying as
// (1 - t)^bouncy factor and rests at 1 after the scale time, through the entity's "RenderTransform".
// Starts at once when the enabler is on, and again on every "TriggerBouncyScale" for the entity.
class ZKABounceController final : public ZKController
{
public:
    ZKABounceController(IZKUMessageHandler& handler, unsigned int id, IZKUTimekeeper const& timekeeper,
                        ZKEnabler const& enabler, ZKEntityHandle entity, float scaleTime,
                        float numOscillations, float bouncyFactor);

    void startScaling();
    // The render transform becomes a uniform scale by s.
    void applyScale(float s);
    void processMessage(ZKUMessage const& message) override;
    void update() override;

private:
    ZKEntityHandle mEntity;
    IZKUTimekeeper const& mTimekeeper;
    float mScaleTime;
    float mStartTime = 0.0f;
    float mOscillations;
    float mBouncyFactor;
    ZKUTransform* mpRenderTransform = nullptr;
    bool mFinished = true;
};
