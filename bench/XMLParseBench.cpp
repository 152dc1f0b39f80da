// Parse and write throughput of the engine's XML reader and writer beside pugixml's, in one run,
// on generated property-map files of 100 KB to 5 MB. Both parse from a buffer that stays as it is
// into an empty document; destroying the tree is not timed. Writing turns the parsed document back
// into text in a string of its own.
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLAllocatorSingletonSetter.h"
#include "core/xml/ZKUXMLDocument.h"
#include "core/xml/ZKUXMLPoolAllocator.h"

#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace
{
// Times two XML libraries on the same generated text, once for parsing and once for writing. Each
// text is made on first use by propertyFile and kept by fileOfSize, so generation stays outside
// the timed loops and all benchmarks of a size share one input. The parse benchmarks empty their
// document with the timer paused; the write benchmarks parse once and then serialise that document
// again and again. The sizes become benchmark arguments and so part of the benchmark names, by
// which main finds the times to compare.
constexpr long kSizes[] = {100 << 10, 1 << 20, 5 << 20};

// A property map as the game's files hold them: keys from a fixed vocabulary, a few types, values
// that repeat, nested maps, now and then a comment or a text.
std::string propertyFile(long size)
{
    // The position matters: the value code below treats index 0 as a float, 2 as a bool and 4 as a
    // vector.
    static char const* const kTypes[] = {"float", "int", "bool", "string", "vector3", "StringToken"};
    std::string text = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PropertyMap>\n";
    // A fixed seed, so each run of the program measures the same text.
    unsigned int seed = 12345;
    auto next = [&seed](unsigned int n)
    {
        // Unsigned arithmetic wraps on overflow, which this generator relies on. The result comes
        // from the upper 16 bits, because the low bits of such a generator repeat after short
        // periods.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    // The length is checked only between maps, so a text ends a little above the requested size;
    // throughput is therefore computed from text.size().
    while (static_cast<long>(text.size()) < size)
    {
        text += "\t<Property name=\"Map" + std::to_string(next(50)) + "\" type=\"PropertyMap\">\n";
        // n is drawn once, in the initializer, and lies between 4 and 15.
        for (unsigned int i = 0, n = 4 + next(12); i < n; ++i)
        {
            unsigned int const type = next(6);
            // A vector becomes something like "3 17 0.5" and a bool a word. The other types take a
            // number from 0 to 999, to which a float adds ".25", as in "417.25".
            std::string value = type == 4 ? std::to_string(next(20)) + " " + std::to_string(next(20)) + " 0.5"
                                : type == 2 ? (next(2) != 0 ? "true" : "false")
                                            : std::to_string(next(1000)) + (type == 0 ? ".25" : "");
            text += "\t\t<Property name=\"Key" + std::to_string(next(300)) + "\" type=\"" + kTypes[type] +
                    "\" value=\"" + value + "\" />\n";
        }
        // About one map in ten also carries a comment and an element with escaped text, so that
        // those paths of the parsers are timed too.
        if (next(10) == 0)
        {
            text +=
                "\t\t<!-- tuning &amp; notes -->\n\t\t<Description>Pen &lt;north&gt; side</Description>\n";
        }
        text += "\t</Property>\n";
    }
    return text + "</PropertyMap>\n";
}

std::string const& fileOfSize(long size)
{
    // A std::map keeps references to its values valid when more sizes are added, so callers may
    // hold the returned string.
    static std::map<long, std::string> sFiles;
    std::string& file = sFiles[size];
    // A new entry starts empty and a generated file never is, so empty means not made yet.
    if (file.empty())
    {
        file = propertyFile(size);
    }
    return file;
}

// Parses with pools of the given allocator type, made on the host's heap.
template <class Allocator> void parseWithPools(benchmark::State& state)
{
    std::string const& text = fileOfSize(state.range(0));
    // Declared before the setter and the document, so it is destroyed after both and the
    // document's nodes never outlive their pools.
    auto const allocator = std::make_unique<Allocator>();
    ZKUXMLAllocatorSingletonSetter const setter(allocator.get());
    ZKUXMLDocument document;
    for (auto _ : state)
    {
        if (!document.loadData(text.c_str()))
        {
            state.SkipWithError("parse failed");
            break;
        }
        state.PauseTiming();
        // The nodes go back to the pools here, so that each load starts from an empty document and
        // full pools.
        document.removeChildren();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<long>(state.iterations()) * static_cast<long>(text.size()));
}

// Pools that hold the largest file: the reader alone.
void BM_ZKUXMLDocument(benchmark::State& state)
{
    parseWithPools<ZKUXMLPoolAllocator<100000, 32, 4, 32, 20000, 300000>>(state);
}

using GamePools = ZKUXMLPoolAllocator<2000, 32, 4, 32, 1000, 5000>;

// The game's pools: larger files take their further nodes from the memory manager.
void BM_ZKUXMLDocumentGamePools(benchmark::State& state)
{
    parseWithPools<GamePools>(state);
}

void BM_PugiXML(benchmark::State& state)
{
    std::string const& text = fileOfSize(state.range(0));
    pugi::xml_document document;
    for (auto _ : state)
    {
        // load_buffer parses a private copy and leaves the shared text alone, so the cost of that
        // copy is part of the time.
        if (!document.load_buffer(text.data(), text.size()))
        {
            state.SkipWithError("parse failed");
            break;
        }
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<long>(state.iterations()) * static_cast<long>(text.size()));
}

void BM_ZKUXMLDocumentWrite(benchmark::State& state)
{
    std::string const& text = fileOfSize(state.range(0));
    auto const allocator = std::make_unique<GamePools>();
    ZKUXMLAllocatorSingletonSetter const setter(allocator.get());
    ZKUXMLDocument document;
    // Parsed once, outside the timed loop.
    if (!document.loadData(text.c_str()))
    {
        state.SkipWithError("parse failed");
        return;
    }
    unsigned long written = 0;
    for (auto _ : state)
    {
        // A new string for each iteration, so growing it from empty is part of the time, as it is
        // for pugixml below.
        ZKString out;
        document.writeToString(out, 0);
        // Throughput counts the bytes written, which need not equal the length of the text that
        // was parsed.
        written = out.length();
        benchmark::DoNotOptimize(out.c_str());
    }
    state.SetBytesProcessed(static_cast<long>(state.iterations()) * static_cast<long>(written));
}

void BM_PugiXMLWrite(benchmark::State& state)
{
    std::string const& text = fileOfSize(state.range(0));
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size()))
    {
        state.SkipWithError("parse failed");
        return;
    }
    struct StringWriter : pugi::xml_writer
    {
        void write(void const* data, std::size_t size) override
        {
            // pugixml delivers its output in several chunks, so each is appended.
            out.append(static_cast<char const*>(data), size);
        }
        std::string out;
    };
    unsigned long written = 0;
    for (auto _ : state)
    {
        StringWriter writer;
        document.save(writer);
        written = writer.out.size();
        benchmark::DoNotOptimize(writer.out.data());
    }
    state.SetBytesProcessed(static_cast<long>(state.iterations()) * static_cast<long>(written));
}

void sizes(benchmark::internal::Benchmark* benchmark)
{
    for (long size : kSizes)
    {
        // The argument reaches the benchmark as state.range(0) and its name as a suffix: 100 << 10
        // gives "/102400".
        benchmark->Arg(size);
    }
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ZKUXMLDocument)->Apply(sizes);
BENCHMARK(BM_ZKUXMLDocumentGamePools)->Apply(sizes);
BENCHMARK(BM_PugiXML)->Apply(sizes);
BENCHMARK(BM_ZKUXMLDocumentWrite)->Apply(sizes);
BENCHMARK(BM_PugiXMLWrite)->Apply(sizes);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            for (long size : kSizes)
            {
                std::string const arg = "/" + std::to_string(size);
                auto const engine = times.find("BM_ZKUXMLDocument" + arg);
                auto const gamePools = times.find("BM_ZKUXMLDocumentGamePools" + arg);
                auto const pugi = times.find("BM_PugiXML" + arg);
                // A filter may have left out some of the benchmarks; a size is compared only when
                // all the times it needs are there.
                if (engine != times.end() && gamePools != times.end() && pugi != times.end())
                {
                    // Both sides parse the same bytes, so the throughput ratio is the inverse
                    // ratio of the times: 4 ms for pugixml and 5 ms for the engine give 0.80.
                    std::printf("%5ld KB: engine throughput / pugixml: %.2f (goal >= 0.5), with the game's "
                                "pools: %.2f\n",
                                size >> 10, pugi->second / engine->second, pugi->second / gamePools->second);
                }
                auto const write = times.find("BM_ZKUXMLDocumentWrite" + arg);
                auto const pugiWrite = times.find("BM_PugiXMLWrite" + arg);
                // Writing is compared with the parse that uses the same GamePools: 3 ms to write
                // and 4 ms to parse give 0.75.
                if (write != times.end() && gamePools != times.end() && pugiWrite != times.end())
                {
                    std::printf(
                        "%5ld KB: engine write time / parse time: %.2f (goal <= 1), write throughput / "
                        "pugixml: %.2f\n",
                        size >> 10, write->second / gamePools->second, pugiWrite->second / write->second);
                }
            }
        });
    return runBenchmarks(argc, argv, reporter, true);
}
