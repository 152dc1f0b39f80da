// Hits in the property-map cache for 40-character description names in mixed case: one
// lower-casing and one look-up, no load. Beside it, the same work on a plain hash map of strings.
#include "core/platform/SALWii.h"
#include "property/cache/ZKUPropertyMapCache.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
// Must stay at 100 or below: the two-digit field in names() would otherwise widen and the names
// would no longer share one length.
constexpr int kNames = 64;
constexpr double kGoalNanoseconds = 1000.0;

// "Objects/Animals/Panda_Cub_00_Variant.dsc": names of exactly 40 characters.
std::vector<std::u16string> names()
{
    std::vector<std::u16string> out;
    for (int i = 0; i < kNames; ++i)
    {
        char text[64];
        // The zero-padded number keeps the length constant: 16 characters of folders, 10 of
        // prefix, 2 digits, 8 of suffix and 4 of extension make 40, well within the 64-byte
        // buffer.
        int const length = std::snprintf(text, sizeof(text), "Objects/Animals/Panda_Cub_%02d_Variant.dsc", i);
        // Widens char by char, which is correct because the text is plain ASCII.
        out.emplace_back(text, text + length);
    }
    return out;
}

// Takes its argument by value and edits that copy, so the caller's string keeps its mixed case.
std::u16string lower(std::u16string name)
{
    for (char16_t& c : name)
    {
        // Shifts A to Z and leaves digits, slashes and underscores alone; no locale is involved,
        // so characters outside ASCII pass through unchanged.
        c = (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    return name;
}

// Serves an empty map for every name and counts the loads, which a hit must not cause.
class CountingMaps : public NullResourceManager
{
public:
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        ++loads;
        return ZKPropertyMapFactory().createPropertyMap(name, kAllocBucketGeneral);
    }

    // Mutable because load() is a const member and still has to count.
    mutable int loads = 0;
};

void BM_PropertyMapCacheHit(benchmark::State& state)
{
    SALWii sal;
    // The inner block below ends before the instance is withdrawn, so the cache, the error handler
    // and the manager are all destroyed while it is still set.
    SAL::setInstance(&sal);
    {
        CountingMaps manager;
        RecordingErrorHandler errors;
        ZKUPropertyMapCache cache{manager, errors};
        std::vector<ZKUResourceName> resourceNames;
        for (std::u16string const& name : names())
        {
            resourceNames.emplace_back(name.c_str());
            // The first look-up of each name brings its map into the cache, which makes the timed
            // look-ups hits.
            cache.findDescription(resourceNames.back());
        }
        // Baseline after the warm-up; any growth by the end of the loop means that a timed look-up
        // missed, and the run is then reported as an error.
        int const loads = manager.loads;
        std::size_t next = 0;
        for (auto _ : state)
        {
            benchmark::DoNotOptimize(cache.findDescription(resourceNames[next]));
            next = (next + 1) % resourceNames.size();
        }
        state.SetItemsProcessed(state.iterations());
        if (manager.loads != loads)
        {
            state.SkipWithError("a cache hit loaded the map");
        }
        // Empties the cache while the manager and the error handler it was built with are still
        // alive.
        cache.clearCache();
    }
    SAL::setInstance(nullptr);
}
BENCHMARK(BM_PropertyMapCacheHit);

void BM_ReferenceLowerCaseHashMapLookUp(benchmark::State& state)
{
    std::unordered_map<std::u16string, int> table;
    std::vector<std::u16string> const keys = names();
    for (std::u16string const& key : keys)
    {
        table[lower(key)] = 1;
    }
    std::size_t next = 0;
    for (auto _ : state)
    {
        // The copy made by lower() is part of the timed work, together with the hash and the
        // comparison.
        benchmark::DoNotOptimize(table.find(lower(keys[next])));
        next = (next + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReferenceLowerCaseHashMapLookUp);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            auto const hit = times.find("BM_PropertyMapCacheHit");
            auto const reference = times.find("BM_ReferenceLowerCaseHashMapLookUp");
            if (hit != times.end() && reference != times.end())
            {
                // The last figure is hit time over reference time, so smaller is better: 300 ns
                // against 150 ns prints 2.00. Neither benchmark sets a unit, so times are in the
                // library's default of nanoseconds, as the goal is.
                std::printf(
                    "Property-map cache hit: %.0f ns (goal under %.0f ns: %s), %.2f times the reference\n",
                    hit->second, kGoalNanoseconds, hit->second < kGoalNanoseconds ? "met" : "missed",
                    hit->second / reference->second);
            }
        });
    return runBenchmarks(argc, argv, reporter, true);
}
