// 10,000 accelerometer samples of back-and-forth swipes through a swipe detector, beside the same
// samples summed in a plain loop; a counting allocator shows the detector allocates nothing per
// sample (its swipe list is reserved once, as its users keep theirs).
#include "BenchNewCounter.h"
#include "core/math/IZKUTimekeeper.h"
#include "input/ZKASwipe.h"
#include "input/ZKASwipeDetector.h"
#include "input/ZKAInputState.h"
#include "property/value/IZKPropertyMap.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int kSwipeBenchSamples = 10000;
// Samples per buffered frame, as the remote gives them.
constexpr int kSwipeBenchPerFrame = 8;

class SwipeBenchClock : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return now; }
    float getFrameDeltaInSeconds() const override { return 0.033f; }
    void update() override { now += 0.033f; }
    float now = 1.0f;
};

// A hand swiping left and right: a spike each way every 16 samples, on top of gravity.
std::vector<float> swipeBenchSamples()
{
    std::vector<float> x(kSwipeBenchSamples);
    for (int i = 0; i < kSwipeBenchSamples; ++i)
        x[static_cast<std::size_t>(i)] = 2.0f * std::sin(static_cast<float>(i) * 3.14159265f / 8.0f);
    return x;
}
} // namespace

static void BM_SwipeDetector(benchmark::State& state)
{
    std::vector<float> const samples = swipeBenchSamples();
    ZKAInputState input;
    SwipeBenchClock clock;
    ZKASwipeDetector detector(input, clock, nullptr);
    IZKSwipeDetector::Swipes swipes;
    swipes.reserve(kSwipeBenchSamples);
    long allocations = 0;
    long found = 0;
    for (auto _ : state)
    {
        long const before = gBenchNewCount;
        for (int start = 0; start < kSwipeBenchSamples; start += kSwipeBenchPerFrame)
        {
            input.clearAccelData();
            for (int i = start; i < start + kSwipeBenchPerFrame; ++i)
                input.addAccelEntry(samples[static_cast<std::size_t>(i)], -1.0f, 0.0f);
            clock.update();
            detector.update(swipes);
        }
        allocations += gBenchNewCount - before;
        found = static_cast<long>(swipes.size());
        swipes.clear();
    }
    state.counters["swipes"] = static_cast<double>(found);
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_SwipeDetector)->Unit(benchmark::kMicrosecond);

static void BM_SamplesSummed(benchmark::State& state)
{
    std::vector<float> const samples = swipeBenchSamples();
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (float const x : samples)
            sum += x * x + 1.0f;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SamplesSummed)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
