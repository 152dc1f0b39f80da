// 30 animals' full behaviour components, each updated and generated per frame on the sample
// tapir's graph as the disc has it (its engine nodes included), beside the same graph with its engine
// nodes taken out (each modifier generator replaced by the generator it wraps, every engine-node
// element and every transition effect dropped). Every clip plays a stroll whose root motion goes
// through the proxy. "allocations/generate" counts the heap allocations of warm generates.
#include "BenchCountingBus.h"
#include "BenchNewCounter.h"
#include "animation/NodesTestClip.h"
#include "animation/behaviour/ZKHavokBehaviorComponent.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "behaviour/hkbClipGenerator.h"
#include "core/math/ZKEntityHandle.h"
#include "entity/EntityFakes.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "support/FakePhysicsWorld.h"
#include "support/TestBehavior.h"

#include <benchmark/benchmark.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

constexpr int kBehaviourGenerateBenchAnimals = 30;
constexpr int kBehaviourGenerateBenchWarmFrames = 30;
constexpr float kBehaviourGenerateBenchStep = 1.0f / 30.0f;

// A proxy that goes where it is asked.
class BehaviourGenerateBenchProxy : public FakePhysicsComponent
{
public:
    BehaviourGenerateBenchProxy() { characterProxy = true; }
    ZKUVector3 integrateCharacterProxy(ZKUVector3 const& desired, ZKUVector3 const&, float) override
    {
        return desired;
    }
};

// The graph file's text, its engine nodes taken out when asked.
std::string behaviourGenerateBenchGraph(bool withEngineNodes)
{
    std::string graph = readTestFile(std::string(ZK_DISC_SOURCE) +
                                     "/data/00_Retail/Animals/Tapir/Data/00_Retail/TapirBehavior.xml");
    if (withEngineNodes)
    {
        return graph;
    }
    std::regex const wrapper(
        R"re(<hkbModifierGenerator[^>]*\bid="([^"]*)"[^>]*\bgenerator="([^"]*)"[^>]*/>)re");
    std::map<std::string, std::string> wrapped;
    for (std::sregex_iterator it(graph.begin(), graph.end(), wrapper), end; it != end; ++it)
    {
        wrapped[(*it)[1]] = (*it)[2];
    }
    // An engine generator gives way to the first generator it plays.
    std::regex const engineGenerator(
        R"re(<(ZK\w+)\b[^>]*\bid="([^"]*)"[^>]*[^/>]>(?:(?!</\1>)[\s\S])*?<generators? object="([^"]*)")re");
    for (std::sregex_iterator it(graph.begin(), graph.end(), engineGenerator), end; it != end; ++it)
    {
        wrapped[(*it)[2]] = (*it)[3];
    }
    graph = std::regex_replace(graph, wrapper, "");
    for (auto const& [id, inner] : wrapped)
    {
        graph = std::regex_replace(graph, std::regex("=\"" + id + "\""), "=\"" + inner + "\"");
    }
    graph = std::regex_replace(graph, std::regex(R"(<(ZK\w+)\b[^>]*/>)"), "");
    graph = std::regex_replace(graph, std::regex(R"(<(ZK\w+)\b[^>]*>[\s\S]*?</\1>)"), "");
    return std::regex_replace(graph, std::regex(R"re(\s\beffect="[^"]*")re"), "");
}

// The tapir's graph over a one-bone character, every clip playing the stroll.
class BehaviourGenerateBenchBehavior : public TestBehavior
{
public:
    explicit BehaviourGenerateBenchBehavior(std::string const& file)
    {
        readGraph(file, "TapirBehavior.xml");
        for (hkbClipGenerator* clip : clips())
        {
            mStroll.bind(clip);
        }
    }

    NodesTestClip mStroll{1.2f, 0.77f, 180.0f};
};

static void BM_FullComponentsGenerate(benchmark::State& state)
{
    // The engine's own nodes are named by the graph file, as the game registers them at start-up.
    ZKGraphNodeClasses::registerClasses();
    std::string const file = behaviourGenerateBenchGraph(state.range(0) != 0);
    BenchCountingBus bus;
    ZKPropertyMapFactory maps;
    BehaviourGenerateBenchProxy proxy;
    FakePhysicsWorld world;
    std::vector<ZKURefCountedPtr<IZKBehavior>> behaviors;
    std::vector<ZKURefCountedPtr<ZKHavokBehaviorComponent>> components;
    std::vector<ZKUTransform> placements(kBehaviourGenerateBenchAnimals);
    for (int i = 0; i < kBehaviourGenerateBenchAnimals; ++i)
    {
        behaviors.emplace_back(new BehaviourGenerateBenchBehavior(file));
        components.emplace_back(new ZKHavokBehaviorComponent(
            {bus, maps, behaviors.back(), proxy, world, nullptr, kControllerBehavior,
             ZKEntityHandle(static_cast<unsigned int>(i + 1), nullptr), false, nullptr}));
    }
    long allocations = 0;
    long generates = 0;
    auto frame = [&](bool count)
    {
        for (std::size_t i = 0; i < components.size(); ++i)
        {
            components[i]->update(kBehaviourGenerateBenchStep);
            long const before = gBenchNewCount;
            components[i]->generate(kBehaviourGenerateBenchStep, placements[i]);
            allocations += count ? gBenchNewCount - before : 0;
            generates += count ? 1 : 0;
        }
    };
    for (int i = 0; i < kBehaviourGenerateBenchWarmFrames; ++i)
    {
        frame(false);
    }
    for (auto _ : state)
    {
        frame(true);
    }
    state.counters["allocations/generate"] =
        generates > 0 ? static_cast<double>(allocations) / generates : 0.0;
}
BENCHMARK(BM_FullComponentsGenerate)
    ->ArgName("engineNodes")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

BENCHMARK_MAIN();
