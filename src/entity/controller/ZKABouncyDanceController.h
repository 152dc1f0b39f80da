#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"
#include "entity/ZKController.h"

#include <utility>
#include <vector>

class IZKUTimekeeper;
class ZKUTransform;

// Makes its entity dance through its "RenderTransform": a rotation swinging about an axis and a
// pulsing uniform scale, both sine waves. "SwitchDance" (a dance name) blends over one second from
// the current motion to the named dance; an unknown name becomes a dance at rest. The running
// phases stay in the current motion, so a switch never jumps.
class ZKABouncyDanceController final : public ZKController
{
public:
    // value = amplitude × sin(phase), the phase advancing by frequency radians a second.
    struct WaveInfo
    {
        WaveInfo() = default;
        WaveInfo(float amplitude, float frequency) : amplitude(amplitude), frequency(frequency) {}

        // Amplitude and frequency between a's and b's at t; phase and value stay.
        void setAsInterpolation(WaveInfo const& a, WaveInfo const& b, float t);
        void update(float dt);

        float amplitude = 0.0f;
        float frequency = 0.0f;
        float phase = 0.0f;
        float value = 0.0f;
    };

    struct DanceTransformer
    {
        void setAsInterpolation(DanceTransformer const& a, DanceTransformer const& b, float t);
        // Advances both waves and writes the rotation by the rotation wave about the axis, scaled by
        // 1 + the scale wave, without translation.
        void update(float dt, ZKUTransform& out);

        ZKUVector3 axis;
        WaveInfo rotation;
        WaveInfo scale;
    };

    static constexpr eAllocBucket kAllocBucketDances = kAllocBucketGeneral;
    // Dances by name, sorted by string-token order.
    using Dances = std::vector<std::pair<ZKStringToken, DanceTransformer>,
                               ZKAllocator<std::pair<ZKStringToken, DanceTransformer>, kAllocBucketDances>>;

    // dances holds a "DefaultDance", which it starts with, targeting the first dance in table order.
    ZKABouncyDanceController(IZKUMessageHandler& handler, unsigned int id, ZKEntityHandle entity,
                             IZKUTimekeeper const& timekeeper, Dances const& dances);

    // "SwitchDance" with a string token.
    void processMessage(ZKUMessage const& message) override;
    void update() override;
    // Moves the blend on by the frame and sets the current motion between the one at the last
    // switch and the target.
    DanceTransformer const& getCurrentDanceTransformer();
    // The motion as the last update left it.
    DanceTransformer const& getCurrent() const { return mCurrent; }
    Dances const& getDances() const { return mDances; }

    static DanceTransformer const* find(Dances const& dances, ZKStringToken const& name);

private:
    void switchDance(ZKStringToken const& name);

    IZKUTimekeeper const& mTimekeeper;
    ZKUTransform* mpRenderTransform = nullptr;
    ZKEntityHandle mEntity;
    Dances mDances;
    unsigned long mTarget = 0;
    DanceTransformer mCurrent;
    DanceTransformer mFrom;
    float mBlend = 1.0f;
};
