// Look-ups in a 64-entry property map by key, beside the same look-ups in a
// std::unordered_map<std::string, int> and in a sorted std::vector of string keys, in the same run;
// and pooled property values made and destroyed without a call to the memory manager.
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/MemAllocatorWii.h"
#include "property/value/ZKPooledPropertyMapAllocator.h"
#include "property/value/ZKPropertyMapFactory.h"

#include "support/LabelFigures.h"
#include "support/PropertyRuntime.h"
#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
constexpr char const* kNames[] = {
    "GUID",
    "Position",
    "Rotation",
    "Scale",
    "AnimalFamily",
    "SpeciesName",
    "HungerLevel",
    "EnergyLevel",
    "Trust",
    "PlayNeed",
    "RestNeed",
    "Archetype",
    "ArchetypeList",
    "RenderTransform",
    "CursorPSysName",
    "ForceIdentity",
    "EntityName",
    "SettingName",
    "LookAtBoneName",
    "HeadBoneOffset",
    "SwimRadius",
    "StandRadius",
    "IdleAnimation",
    "WalkSpeed",
    "RunSpeed",
    "SleepDuration",
    "EatDuration",
    "DrinkDuration",
    "GroomAmount",
    "PctDirty",
    "PetResponse",
    "FeedResponse",
    "ThrowResponse",
    "CatchChance",
    "PhotoScore",
    "BrushTool",
    "HoseTool",
    "SpongeTool",
    "BubblesTool",
    "ToyBall",
    "ToyFrisbee",
    "ExhibitID",
    "HabitatType",
    "BackdropName",
    "CameraTarget",
    "LookAtVector",
    "RagdollEnabled",
    "PhysicsDisabled",
    "MaterialOverride",
    "DirtyTexture",
    "ModelName",
    "SkeletonName",
    "BehaviorID",
    "VariableToSet",
    "EventName",
    "SoundBank",
    "MusicTrack",
    "UIScreen",
    "HeartsTotal",
    "TokensTotal",
    "RankIndex",
    "AwardID",
    "TaskID",
    "ChallengeSeconds",
};
// Taken from the table itself, so adding or removing a name changes the count and trips the
// assertion below instead of quietly leaving entries out of the look-ups.
constexpr unsigned kNumNames = sizeof(kNames) / sizeof(kNames[0]);
static_assert(kNumNames == 64, "the loops wrap with a mask");

// A fixed shuffle of 0..63 (step 37 is coprime to 64), so that successive look-ups jump around.
unsigned lookupIndex(unsigned i)
{
    // The mask replaces a division and is right because 64 is a power of two: i = 1, 2, 3 gives
    // 37, 74 & 63 = 10, 111 & 63 = 47. Each run of 64 successive i visits every index once, and
    // the pattern survives the wrap of the unsigned counter, since 2^32 is a multiple of 64.
    return (i * 37) & (kNumNames - 1);
}

void BM_ZKPropertyMap(benchmark::State& state)
{
    // Called for its effect, ahead of the first token and the first map; the result is not needed
    // here.
    propertyRuntime();
    std::vector<ZKPropertyKey> keys;
    ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    for (unsigned i = 0; i < kNumNames; ++i)
    {
        // The tokens are made once, outside the timed loop, so what is measured is the look-up by
        // a ready key and not the making of the key from text.
        keys.emplace_back(ZKStringToken(kNames[i]));
        map->setProperty(keys.back(), static_cast<int>(i), kAllocBucketGeneral);
    }
    // Reading through a const reference restricts the loop to const members, so the map stays as
    // it was filled.
    IZKPropertyMap const& lookups = *map;
    unsigned i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(lookups.getInt(keys[lookupIndex(i++)]));
    }
}

void BM_UnorderedMap(benchmark::State& state)
{
    // The strings are built before the loop, as the tokens are above; the timed part hashes and
    // compares them but constructs none.
    std::vector<std::string> const keys(std::begin(kNames), std::end(kNames));
    std::unordered_map<std::string, int> map;
    for (unsigned i = 0; i < kNumNames; ++i)
    {
        map.emplace(keys[i], static_cast<int>(i));
    }
    unsigned i = 0;
    for (auto _ : state)
    {
        // The iterator is dereferenced without a test against end() because the keys looked up are
        // the very ones inserted above.
        benchmark::DoNotOptimize(map.find(keys[lookupIndex(i++)])->second);
    }
}

void BM_SortedVector(benchmark::State& state)
{
    // Stays in table order while the pairs get sorted, so a given i asks for the same name here as
    // in the other two look-up benchmarks.
    std::vector<std::string> const keys(std::begin(kNames), std::end(kNames));
    std::vector<std::pair<std::string, int>> map;
    for (unsigned i = 0; i < kNumNames; ++i)
    {
        map.emplace_back(keys[i], static_cast<int>(i));
    }
    // Pairs order by their string first, which is the order the binary search below relies on.
    std::sort(map.begin(), map.end());
    unsigned i = 0;
    for (auto _ : state)
    {
        std::string const& key = keys[lookupIndex(i++)];
        // Halves the 64 entries until it reaches the first one not less than the key, at the cost
        // of about seven string comparisons. As each key is present, that entry is the match
        // itself and can be read without a further test.
        auto const it =
            std::lower_bound(map.begin(), map.end(), key,
                             [](auto const& entry, std::string const& k) { return entry.first < k; });
        benchmark::DoNotOptimize(it->second);
    }
}

// Reduces the allocator's state to two sums, free memory over the heaps and allocation counts over
// the unit heaps, so that two snapshots can be compared with ==.
std::pair<unsigned long, unsigned long> memoryManagerUse()
{
    // The cast is unchecked: it holds only while the installed allocator is a MemAllocatorWii.
    auto const& allocator =
        *static_cast<MemAllocatorWii*>(IZKMemoryManager::getInstance()->getMemoryAllocator());
    std::pair<unsigned long, unsigned long> use{0, 0};
    for (int heap = 0; heap < MemAllocatorWii::kNumHeaps; ++heap)
    {
        use.first += allocator.getHeap(heap).getFreeMemory();
    }
    for (int heap = 0; heap < ZKUnitHeapWii::kNumUnitHeaps; ++heap)
    {
        use.second += allocator.getUnitHeaps().getUnitHeap(heap).allocationCount;
    }
    return use;
}

// One iteration makes and destroys 1 M values; the label shows whether any of it reached the
// memory manager.
void BM_PooledValues(benchmark::State& state)
{
    propertyRuntime();
    constexpr int kPairs = 1000000;
    // Taken after the runtime is up, so that memory claimed by its set-up does not count against
    // the values.
    auto const before = memoryManagerUse();
    for (auto _ : state)
    {
        for (int i = 0; i < kPairs; ++i)
        {
            ZKPropertyValue* const value =
                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, i);
            benchmark::DoNotOptimize(value);
            // Deleting within the same pass keeps no more than one of the loop's values alive at a
            // time, so the pool is asked for a single slot again and again.
            delete value;
        }
    }
    labelFigures(state, {{"memoryManagerCalls", memoryManagerUse() == before ? 0.0 : 1.0}});
}

// The host heap doing the same work, for scale.
void BM_HostValues(benchmark::State& state)
{
    constexpr int kPairs = 1000000;
    for (auto _ : state)
    {
        for (int i = 0; i < kPairs; ++i)
        {
            // A compiler may drop a new/delete pair whose pointer goes unused; DoNotOptimize on
            // the pointer keeps the pair in place.
            int* const value = new int(i);
            benchmark::DoNotOptimize(value);
            delete value;
        }
    }
}

BENCHMARK(BM_ZKPropertyMap);
BENCHMARK(BM_UnorderedMap);
BENCHMARK(BM_SortedVector);
// The registered names are the strings the reporter looks up in main. This one and BM_HostValues
// share a unit, so their ratio is a plain quotient.
BENCHMARK(BM_PooledValues)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostValues)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            // Printed only when both sides ran (a filter may leave one out).
            auto const ratio =
                [&times](char const* text, char const* reference, char const* ours, char const* goal)
            {
                // The count tests come first because at() throws for a missing name; the last test
                // keeps the division from a zero time.
                if (times.count(reference) != 0 && times.count(ours) != 0 && times.at(ours) > 0)
                {
                    // Reference time over own time, so above 1 means the engine's side is faster:
                    // 60 ns against 20 ns prints 3.00x.
                    std::printf("%s: %.2fx%s\n", text, times.at(reference) / times.at(ours), goal);
                }
            };
            ratio("unordered_map<std::string> / ZKPropertyMap", "BM_UnorderedMap", "BM_ZKPropertyMap",
                  " (goal > 1)");
            ratio("sorted vector<std::string> / ZKPropertyMap", "BM_SortedVector", "BM_ZKPropertyMap",
                  " (goal > 1)");
            ratio("host new/delete / pooled values (1 M pairs)", "BM_HostValues", "BM_PooledValues", "");
        });
    return runBenchmarks(argc, argv, reporter, true);
}
