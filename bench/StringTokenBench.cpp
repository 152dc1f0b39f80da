// Interning short names that are already known and letting them go again, beside the same look-up
// in a std::unordered_set<std::string> in the same run.
#include "core/string/ZKStringToken.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace
{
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
static_assert((kNumNames & (kNumNames - 1)) == 0, "the loops wrap with a mask");

void BM_ZKStringToken(benchmark::State& state)
{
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
        auto const interned = set.insert(kNames[i++ & (kNumNames - 1)]).first;
        benchmark::DoNotOptimize(&*interned);
    }
}

BENCHMARK(BM_ZKStringToken);
BENCHMARK(BM_UnorderedSet);

// Prints each run and, at the end, how many times faster the tokens are than the set, from the
// median of the repetitions.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(std::vector<Run> const& runs) override
    {
        for (Run const& run : runs)
        {
            bool const median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || run.repetitions <= 1)
            {
                mTimes[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        double const tokens = mTimes["BM_ZKStringToken"];
        if (tokens > 0)
        {
            std::printf("unordered_set<std::string> / ZKStringToken: %.2fx (goal >= 2)\n",
                        mTimes["BM_UnorderedSet"] / tokens);
        }
    }

private:
    std::map<std::string, double> mTimes;
};
} // namespace

int main(int argc, char** argv)
{
    // Repeated and interleaved, so that a change of machine speed during the run hits both sides
    // alike; flags given on the command line come later and win.
    char repetitions[] = "--benchmark_repetitions=10";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char aggregatesOnly[] = "--benchmark_display_aggregates_only=true";
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + 1, {repetitions, interleaving, aggregatesOnly});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
