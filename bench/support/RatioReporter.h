#pragma once
// Console output of the benchmarks plus, once every run is done, the caller's comparison of their
// times (the median when runs are repeated), so that each run prints our side against the
// reference side measured in the same process.
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Real time per iteration, by benchmark name with its arguments ("BM_Parse/1024").
    using Times = std::map<std::string, double>;

    explicit RatioReporter(std::function<void(Times const&)> summary) : mSummary(std::move(summary)) {}

    void ReportRuns(std::vector<Run> const& runs) override
    {
        for (Run const& run : runs)
        {
            bool const median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || run.repetitions <= 1)
            {
                mTimes[run.run_name.str()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        mSummary(mTimes);
    }

private:
    std::function<void(Times const&)> mSummary;
    Times mTimes;
};

// Runs every registered benchmark ten times and reports medians, so that a change of machine speed
// during the run does not decide the ratio; interleaving mixes the sides' repetitions where their
// order does not matter. Flags given on the command line come later and win.
inline int runBenchmarks(int argc, char** argv, RatioReporter& reporter, bool interleave)
{
    char repetitions[] = "--benchmark_repetitions=10";
    char aggregatesOnly[] = "--benchmark_display_aggregates_only=true";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + 1, {repetitions, aggregatesOnly});
    if (interleave)
    {
        args.insert(args.begin() + 1, interleaving);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
