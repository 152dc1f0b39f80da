// Interning short names that are already known and letting them go again, beside the same look-up
// in a std::unordered_set<std::string> in the same run.
#include "core/string/ZKStringToken.h"

#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace
{
// Two loops walk the same table of names, one making and dropping a token, the other inserting
// into a string set. Both fill their store with the whole table first, so the timed steps meet
// only known names. The main function then hands the times to a reporter that prints how many
// times faster the token is.
constexpr char const* kNames[] = {
    "GUID",          "Position",    "Rotation",      "Scale",     "AnimalFamily",
    "Species",       "Hunger",      "Energy",        "Trust",     "Play",
    "Rest",          "Archetype",   "ArchetypeList", "Transform", "ParticleSystem",
    "ForceIdentity", "EntityName",  "SettingName",   "Bone_Head", "Bone_Tail",
    "Bone_Spine1",   "Bone_Spine2", "Idle",          "Walk",      "Run",
    "Sleep",         "Eat",         "Drink",         "Groom",     "Wash",
    "Pet",           "Feed",        "Throw",         "Catch",     "Photograph",
    "Brush",         "Hose",        "Sponge",        "Bubbles",   "Toy_Ball",
    "Toy_Frisbee",   "Exhibit",     "Habitat",       "Backdrop",  "CameraTarget",
    "LookAt",        "Ragdoll",     "Physics",       "Material",  "Texture",
    "Mesh",          "Skeleton",    "Behavior",      "Variable",  "Event",
    "Sound_Bank",    "Music_Track", "UI_Screen",     "Hearts",    "Tokens",
    "Rank",          "Award",       "Task",          "Challenge",
};
constexpr unsigned kNumNames = sizeof(kNames) / sizeof(kNames[0]);
// With 64 names the mask is 63, so index 64 comes round to 0. Adding a single name breaks the
// build here; the count must stay a power of two.
static_assert((kNumNames & (kNumNames - 1)) == 0, "the loops wrap with a mask");

void BM_ZKStringToken(benchmark::State& state)
{
    // Holds a token for each name throughout the run, so dropping the timed one never lets go of a
    // name's last token.
    std::vector<ZKStringToken> const known(std::begin(kNames), std::end(kNames));
    unsigned i = 0;
    for (auto _ : state)
    {
        ZKStringToken const token(kNames[i++ & (kNumNames - 1)]);
        benchmark::DoNotOptimize(&token);
    }
}

void BM_UnorderedSet(benchmark::State& state)
{
    std::unordered_set<std::string> set(std::begin(kNames), std::end(kNames));
    unsigned i = 0;
    for (auto _ : state)
    {
        // The name is already there, so the set stays at 64 entries, but a std::string is still
        // built from the characters for each look-up.
        auto const interned = set.insert(kNames[i++ & (kNumNames - 1)]).first;
        benchmark::DoNotOptimize(&*interned);
    }
}

BENCHMARK(BM_ZKStringToken);
BENCHMARK(BM_UnorderedSet);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            // A filtered run may lack the token benchmark; it then counts as 0 and no ratio is
            // printed. Otherwise 80 ns for the set against 32 ns for the token gives 2.50x.
            double const tokens = times.count("BM_ZKStringToken") ? times.at("BM_ZKStringToken") : 0.0;
            if (tokens > 0)
            {
                std::printf("unordered_set<std::string> / ZKStringToken: %.2fx (goal >= 2)\n",
                            times.at("BM_UnorderedSet") / tokens);
            }
        });
    return runBenchmarks(argc, argv, reporter, true);
}
