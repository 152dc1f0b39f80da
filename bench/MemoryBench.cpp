// Small allocate/free pairs through the memory manager beside the host's malloc/free, the same sizes
// in the same order: during start-up (the expanded heaps serve them), then after it (the unit heaps
// do). Each phase interleaves its repetitions with the host's, so a change of machine speed during
// the run falls on both sides of a ratio.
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
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr unsigned long kSizes[] = {4, 8, 12, 16, 20, 24, 28, 16};

// Inline in each benchmark, so that callgrind can collect by the benchmark's name.
[[gnu::always_inline]] inline void hostPairs(benchmark::State& state)
{
    unsigned i = 0;
    for (auto _ : state)
    {
        void* p = std::malloc(kSizes[i++ & 7]);
        benchmark::DoNotOptimize(p);
        std::free(p);
    }
}

[[gnu::always_inline]] inline void managerPairs(benchmark::State& state)
{
    unsigned i = 0;
    for (auto _ : state)
    {
        void* p = zkAllocateMemory(kSizes[i++ & 7], kAllocBucketGeneral);
        benchmark::DoNotOptimize(p);
        zkDeallocateMemory(p);
    }
}

void BM_HostMalloc(benchmark::State& state)
{
    hostPairs(state);
}

void BM_ExpandedHeaps(benchmark::State& state)
{
    managerPairs(state);
}

void BM_HostMallocAfterStartup(benchmark::State& state)
{
    hostPairs(state);
}

void BM_UnitHeaps(benchmark::State& state)
{
    IZKMemoryManager::getInstance()->getMemoryAllocator()->endStartupPhase();
    managerPairs(state);
}

BENCHMARK(BM_HostMalloc);
BENCHMARK(BM_ExpandedHeaps);
BENCHMARK(BM_HostMallocAfterStartup);
BENCHMARK(BM_UnitHeaps);

// Prints a ratio once both its sides have run, and only once.
void printRatio(RatioReporter::Times const& times, std::set<std::string>& printed, char const* heaps,
                char const* host, char const* format)
{
    if (times.count(heaps) && times.count(host) && times.at(host) > 0 && printed.insert(heaps).second)
    {
        std::printf(format, times.at(heaps) / times.at(host));
    }
}
} // namespace

int main(int argc, char** argv)
{
    std::set<std::string> printed;
    RatioReporter reporter(
        [&printed](RatioReporter::Times const& times)
        {
            printRatio(times, printed, "BM_ExpandedHeaps", "BM_HostMalloc",
                       "expanded heaps / host malloc: %.2fx (goal <= 2)\n");
            printRatio(times, printed, "BM_UnitHeaps", "BM_HostMallocAfterStartup",
                       "unit heaps / host malloc:     %.2fx (goal <= 1)\n");
        });
    std::vector<char*> args(argv, argv + argc);
    for (char* arg : args)
    {
        if (std::strncmp(arg, "--benchmark_filter", 18) == 0)
        {
            // The caller's choice, in registration order: start-up ends only after the expanded heaps.
            return runBenchmarks(argc, argv, reporter, false);
        }
    }
    // Start-up ends for good in the second phase.
    char startup[] = "--benchmark_filter=^BM_(HostMalloc|ExpandedHeaps)$";
    char afterStartup[] = "--benchmark_filter=^BM_(HostMallocAfterStartup|UnitHeaps)$";
    for (char* phase : {startup, afterStartup})
    {
        std::vector<char*> phaseArgs = args;
        phaseArgs.push_back(phase);
        runBenchmarks(static_cast<int>(phaseArgs.size()), phaseArgs.data(), reporter, true);
    }
    return 0;
}
