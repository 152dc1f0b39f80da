// Small allocate/free pairs through the memory manager, before start-up ends (expanded heaps) and
// after (unit heaps), beside the host's malloc/free in the same run.
//
// Instructions per allocate/free pair come from callgrind, one benchmark at a time:
//   valgrind --tool=callgrind --toggle-collect='*BM_UnitHeaps*' build/release/bench/memory_bench
//   callgrind_annotate --inclusive=yes --tree=caller callgrind.out.<pid> | grep zkAllocateMemory
// (likewise zkDeallocateMemory, or malloc and free under BM_HostMalloc): their costs over their calls.
#include "core/memory/ISALMemoryAllocator.h"
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/ZKMemory.h"

#include "support/RatioReporter.h"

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
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            double const host = times.count("BM_HostMalloc") ? times.at("BM_HostMalloc") : 0.0;
            if (host > 0 && times.count("BM_ExpandedHeaps") && times.count("BM_UnitHeaps"))
            {
                std::printf("expanded heaps / host malloc: %.2fx (goal <= 2)\n",
                            times.at("BM_ExpandedHeaps") / host);
                std::printf("unit heaps / host malloc:     %.2fx (goal <= 1)\n",
                            times.at("BM_UnitHeaps") / host);
            }
        });
    // Not interleaved: the unit-heap runs end start-up for good.
    return runBenchmarks(argc, argv, reporter, false);
}
