// Small allocate/free pairs through the memory manager, before start-up ends (expanded heaps) and
// after (unit heaps), beside the host's malloc/free in the same run.
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/ISALMemoryAllocator.h"
#include "core/memory/ZKMemory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace
{
constexpr unsigned long kSizes[] = {4, 8, 12, 16, 20, 24, 28, 16};

void BM_HostMalloc(benchmark::State& state)
{
    unsigned i = 0;
    for (auto _ : state)
    {
        void* p = std::malloc(kSizes[i++ & 7]);
        benchmark::DoNotOptimize(p);
        std::free(p);
    }
}

void BM_ExpandedHeaps(benchmark::State& state)
{
    unsigned i = 0;
    for (auto _ : state)
    {
        void* p = zkAllocateMemory(kSizes[i++ & 7], kAllocBucketGeneral);
        benchmark::DoNotOptimize(p);
        zkDeallocateMemory(p);
    }
}

void BM_UnitHeaps(benchmark::State& state)
{
    IZKMemoryManager::getInstance()->getMemoryAllocator()->endStartupPhase();
    unsigned i = 0;
    for (auto _ : state)
    {
        void* p = zkAllocateMemory(kSizes[i++ & 7], kAllocBucketGeneral);
        benchmark::DoNotOptimize(p);
        zkDeallocateMemory(p);
    }
}

// The expanded-heap run must come before the unit-heap run ends start-up for good.
BENCHMARK(BM_HostMalloc);
BENCHMARK(BM_ExpandedHeaps);
BENCHMARK(BM_UnitHeaps);

// Prints each run and, at the end, the memory manager's time over the host's.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(std::vector<Run> const& runs) override
    {
        for (Run const& run : runs)
        {
            mTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        double const host = mTimes["BM_HostMalloc"];
        if (host > 0)
        {
            std::printf("expanded heaps / host malloc: %.2fx (goal <= 3)\n", mTimes["BM_ExpandedHeaps"] / host);
            std::printf("unit heaps / host malloc:     %.2fx (goal <= 1)\n", mTimes["BM_UnitHeaps"] / host);
        }
    }

private:
    std::map<std::string, double> mTimes;
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
