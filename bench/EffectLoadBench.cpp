// Loading the sample disc's decon.xml into the console's effect beside parsing the same text with the
// engine's XML document alone, in one run; the goal is under 1 ms a load. A load makes the effect's
// whole semantic table, reads every parameter and lays out its block; the effect's destruction is
// timed with it.
#include "core/file/ZKUMemSeeker.h"
#include "core/platform/SALWii.h"
#include "core/xml/ZKUXMLDocument.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALEffectWii.h"

#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
std::string const& deconText()
{
    static std::string const text = []
    {
        std::ifstream in(std::string(ZK_SAMPLE_DISC) + "/data/00_Retail/effects/00_Retail/decon.xml",
                         std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return text;
}

void BM_EffectLoad(benchmark::State& state)
{
    SALWii sal;
    SAL::setInstance(&sal);
    RALDeviceWii device(nullptr);
    std::string const& text = deconText();
    for (auto _ : state)
    {
        RALEffectWii effect(device);
        ZKUMemSeeker file(text.c_str(), text.size() + 1);
        effect.init(file);
        if (effect.getNumParams() == 0)
        {
            state.SkipWithError("decon.xml did not load");
            break;
        }
        benchmark::DoNotOptimize(&effect);
    }
    SAL::setInstance(nullptr);
}

void BM_XMLParseOnly(benchmark::State& state)
{
    std::string const& text = deconText();
    for (auto _ : state)
    {
        ZKUXMLDocument document;
        if (!document.loadData(text.c_str()))
        {
            state.SkipWithError("decon.xml did not parse");
            break;
        }
        state.PauseTiming();
        document.removeChildren();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_EffectLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XMLParseOnly)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            auto const load = times.find("BM_EffectLoad");
            auto const parse = times.find("BM_XMLParseOnly");
            if (load != times.end() && parse != times.end())
            {
                std::printf("decon.xml: load %.1f us (goal < 1000), %.1f times the XML parse alone\n",
                            load->second, load->second / parse->second);
            }
        });
    return runBenchmarks(argc, argv, reporter, true);
}
