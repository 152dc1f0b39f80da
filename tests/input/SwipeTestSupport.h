#pragma once
// A settable clock and the remote's accelerometer samples of swipes, for the gesture tests.
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUVector3.h"
#include "input/ZKAInputState.h"

#include <vector>

class SwipeTestClock : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return now; }
    float getFrameDeltaInSeconds() const override { return 0.033f; }
    void update() override {}

    float now = 0.0f;
};

// The remote lying still: gravity alone.
inline constexpr ZKUVector3 kSwipeTestRest(0.0f, -1.0f, 0.0f);

// A hand speeding up along direction (a unit vector, in g times strength), then slowing down, then
// at rest: seven samples each way and six at rest, as the input scripts play a swipe.
inline std::vector<ZKUVector3> swipeTestSamples(ZKUVector3 const& direction, float strength = 2.0f)
{
    std::vector<ZKUVector3> samples;
    for (float const share : {0.4f, 0.7f, 0.9f, 1.0f, 0.9f, 0.7f, 0.4f, -0.4f, -0.7f, -0.9f, -1.0f, -0.9f,
                              -0.7f, -0.4f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f})
        samples.push_back(kSwipeTestRest + direction * (strength * share));
    return samples;
}

// Buffers samples as one frame of the remote.
inline void swipeTestFrame(ZKAInputState& input, std::vector<ZKUVector3> const& samples)
{
    input.clearAccelData();
    for (ZKUVector3 const& s : samples)
        input.addAccelEntry(s.x, s.y, s.z);
}
