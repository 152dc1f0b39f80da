// 1,000,000 float value tests (threshold mode, GreaterThan a constant) beside a plain loop that
// makes the same crossing test on the same floats. The batch must stay under 20 ms; a check
// allocates nothing.
#include "core/math/IZKTimeProvider.h"
#include "core/math/ZKUTimekeeper.h"
#include "logic/rules/ZKFloatComparison.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"

#include "support/PropertyRuntime.h"
#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>

namespace
{
// Counts how often a repeating series of floats passes a greater-than test, once through
// ZKFloatComparison and once through a hand-written crossing test. Both loops read the same 1024
// values and start each iteration from a last value of 0. After the runs, main prints the time of
// the first and its ratio to the second.
constexpr int kChecks = 1000000;
constexpr float kThreshold = 3.0f;

class FixedClock final : public IZKTimeProvider
{
public:
    // Time stands still at 0, so the timekeeper built on this clock adds no variation between
    // checks.
    unsigned int getCurrentTime() const override { return 0; }
};

std::array<float, 1024> const& values()
{
    // Built once, on the first call; both loops go through the same accessor, so its cost falls on
    // both.
    static std::array<float, 1024> sValues = []
    {
        std::array<float, 1024> made{};
        for (unsigned int i = 0; i < made.size(); ++i)
        {
            // Gives 0.0 to 6.0 in steps of 0.1, in scattered order: 0.0, 5.0, 3.9, 2.8, 1.7 and so
            // on, on both sides of the threshold.
            made[i] = static_cast<float>((i * 7919u) % 61u) / 10.0f;
        }
        return made;
    }();
    return sValues;
}

void BM_FloatValueTests(benchmark::State& state)
{
    propertyRuntime();
    FixedClock clock;
    ZKUTimekeeper time(clock, 0);
    ZKURefCountedPtr<IZKPropertyMap> const description(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    description->setProperty(kArithmeticTestTypeToken, kTestGreaterThan, kAllocBucketGeneral);
    description->setProperty(kTestValueFloatToken, kThreshold, kAllocBucketGeneral);
    description->setProperty(kThresholdTestToken, true, kAllocBucketGeneral);
    ZKFloatComparison test(description, nullptr, time);
    for (auto _ : state)
    {
        float last = 0.0f;
        int passes = 0;
        for (int i = 0; i < kChecks; ++i)
        {
            // The mask wraps the index and works only because the array's size is a power of two.
            passes += test.compareValue(values()[i & 1023], last) ? 1 : 0;
        }
        benchmark::DoNotOptimize(passes);
    }
}

void BM_PlainLoop(benchmark::State& state)
{
    for (auto _ : state)
    {
        float last = 0.0f;
        int passes = 0;
        for (int i = 0; i < kChecks; ++i)
        {
            float const value = values()[i & 1023];
            // Forces each value to be really produced, so that the compiler can't fold the loop
            // away or work on many values at once.
            benchmark::DoNotOptimize(value);
            // Only the step upwards counts: 0.0 to 5.0 passes, but 5.0 to 3.9 does not, as the
            // last value was already above 3.0.
            passes += value > kThreshold && last <= kThreshold ? 1 : 0;
            last = value;
        }
        benchmark::DoNotOptimize(passes);
    }
}

BENCHMARK(BM_FloatValueTests)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            // A benchmark filter can leave either time out, and the ratio needs a divisor above
            // zero.
            if (times.count("BM_FloatValueTests") != 0 && times.count("BM_PlainLoop") != 0 &&
                times.at("BM_PlainLoop") > 0)
            {
                std::printf("1,000,000 float value tests: %.2f ms (budget 20 ms); %.2fx a plain loop\n",
                            times.at("BM_FloatValueTests"),
                            times.at("BM_FloatValueTests") / times.at("BM_PlainLoop"));
            }
        });
    return runBenchmarks(argc, argv, reporter, true);
}
