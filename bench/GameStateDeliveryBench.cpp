// One frame of game-state bookkeeping: 100,000 typed writes spread over 100 variables, each watched
// by an observer, and the delivery that wakes them, beside the same writes into a plain sorted
// vector of (key, value) pairs. The frame must stay well under 20 ms.
#include "core/message/ZKUMessageManager.h"
#include "logic/gamestate/IZKObserver.h"
#include "logic/gamestate/ZKAGameStateTracker.h"
#include "logic/gamestate/ZKATaskChangeManager.h"
#include "logic/gamestate/ZKObservablePropertyKey.h"

#include "support/PropertyRuntime.h"
#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Times a burst of variable writes through the game-state tracker, with their delivery to
// observers, against the same burst into a sorted vector. The tracker and the observers share one
// change manager: writes go in through the tracker, and the manager's update ends each frame's
// burst. Both benchmarks take their keys from variableKeys, so they write the same variables in
// the same order.
constexpr int kVariables = 100;
constexpr int kWrites = 100000;

class CountingObserver : public IZKObserver
{
public:
    void update(IZKObservable const*) override { ++updates; }
    unsigned long updates = 0;
};

std::vector<ZKPropertyKey> variableKeys()
{
    std::vector<ZKPropertyKey> keys;
    for (int i = 0; i < kVariables; ++i)
    {
        keys.emplace_back(ZKStringToken(("BenchVariable" + std::to_string(i)).c_str()));
    }
    return keys;
}

void BM_GameStateFrame(benchmark::State& state)
{
    propertyRuntime();
    ZKUMessageManager bus;
    ZKATaskChangeManager changes(bus);
    ZKAGameStateTracker tracker(kDataSourceTypeGlobal, changes);
    std::vector<ZKPropertyKey> const keys = variableKeys();
    // Given its full size at once, because attach receives the address of each element and growth
    // would move them.
    std::vector<CountingObserver> observers(kVariables);
    for (int i = 0; i < kVariables; ++i)
    {
        // The observer is attached under the same source type and key that the tracker writes
        // with; a mismatch in either would leave it watching something else.
        ZKObservablePropertyKey(changes, kDataSourceTypeGlobal, keys[i]).attach(&observers[i]);
    }
    for (auto _ : state)
    {
        for (int write = 0; write < kWrites; ++write)
        {
            // The writes go round the variables, 1,000 to each in a frame: variable 7 gets 7, 107
            // and so on up to 99,907. Successive writes to a variable always differ, also from one
            // frame to the next, so none merely repeats the stored value.
            tracker.setVariable<int>(keys[write % kVariables], write);
        }
        // Runs once after all the writes and inside the timed loop, so the delivery is part of the
        // frame's figure.
        changes.update();
    }
    benchmark::DoNotOptimize(observers.back().updates);
    state.SetItemsProcessed(state.iterations() * kWrites);
}

void BM_SortedVectorWrites(benchmark::State& state)
{
    std::vector<ZKPropertyKey> const keys = variableKeys();
    std::vector<std::pair<ZKPropertyKey, int>> values;
    for (ZKPropertyKey const& key : keys)
    {
        values.emplace_back(key, 0);
    }
    // The binary search below needs the entries in key order. The keys themselves keep their
    // original order, which the writes follow.
    std::sort(values.begin(), values.end());
    for (auto _ : state)
    {
        for (int write = 0; write < kWrites; ++write)
        {
            ZKPropertyKey const& key = keys[write % kVariables];
            auto const found =
                std::lower_bound(values.begin(), values.end(), key,
                                 [](auto const& entry, ZKPropertyKey const& k) { return entry.first < k; });
            // Needs no test for a missing key, since the entries were made from these same keys.
            // Among 100 entries the search takes about seven comparisons.
            found->second = write;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
}

BENCHMARK(BM_GameStateFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortedVectorWrites)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            if (times.count("BM_GameStateFrame") != 0 && times.count("BM_SortedVectorWrites") != 0 &&
                times.at("BM_SortedVectorWrites") > 0)
            {
                // The times are printed as they come, in the milliseconds both benchmarks are
                // registered with. Changing the unit of one would spoil the ratio, and of both,
                // the printed figure.
                std::printf(
                    "game-state frame: %.2f ms (budget 20 ms); %.2fx the plain sorted-vector writes\n",
                    times.at("BM_GameStateFrame"),
                    times.at("BM_GameStateFrame") / times.at("BM_SortedVectorWrites"));
            }
        });
    return runBenchmarks(argc, argv, reporter, true);
}
