// 30 animals' full behaviour components, each updated and generated per frame on the sample
// tapir's graph as the disc has it (its engine nodes included), beside the same graph with its engine
// nodes taken out (each modifier generator replaced by the generator it wraps, every engine-node
// element and every transition effect dropped). Every clip plays a stroll whose root motion goes
// through the proxy. "allocations/generate" counts the heap allocations of warm generates.
#include "BenchNewCounter.h"
#include "animation/NodesTestClip.h"
#include "animation/behaviour/ZKHavokBehaviorComponent.h"
#include "animation/behaviour/hkbSimpleCharacter.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaSkeleton.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorGraphReader.h"
#include "behaviour/hkbCharacterSetup.h"
#include "behaviour/hkbClipGenerator.h"
#include "behaviour/hkbUtils.h"
#include "core/math/ZKEntityHandle.h"
#include "core/message/IZKUMessageHandler.h"
#include "entity/EntityFakes.h"
#include "physics/IZKHavokPhysicsWorld.h"
#include "property/value/ZKPropertyMapFactory.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

constexpr int kBehaviourGenerateBenchAnimals = 30;
constexpr int kBehaviourGenerateBenchWarmFrames = 30;
constexpr float kBehaviourGenerateBenchStep = 1.0f / 30.0f;

class BehaviourGenerateBenchBus : public IZKUMessageHandler
{
public:
    void update() override {}
    void dispatchMessage(ZKUMessage const&) override {}
    void enqueueMessage(ZKUMessage const*) override {}
    void subscribeToMessage(unsigned int, ZKUListener*) override {}
    void unsubscribeToMessage(unsigned int, ZKUListener*) override {}
    void subscribeToTargetedMessage(unsigned int, unsigned int, ZKUListener*) override {}
    void unsubscribeToTargetedMessage(unsigned int, unsigned int, ZKUListener*) override {}
    void dispatchTargetedMessage(unsigned int, ZKUMessage const&) override {}
};

class BehaviourGenerateBenchWorld : public IZKHavokPhysicsWorld
{
public:
    ZKUVector3 getGlobalGravity() const override { return {0.0f, -9.8f, 0.0f}; }
    void update() override {}
    void addPhysicsEntity(hkpEntity*) override {}
    void removePhysicsEntity(hkpEntity*) override {}
    hkpWorld* getWorld() const override { return nullptr; }
    void processPhysics() override {}
    void processVisualDebugger() override {}
    float getPhysicsTimeStep() const override { return kBehaviourGenerateBenchStep; }
    void updateCollisionFilterOnEntity(hkpEntity*) override {}
    float getTotalPhysicsStepAmount() const override { return kBehaviourGenerateBenchStep; }
};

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
    std::ifstream in(std::string(ZK_DISC_SOURCE) +
                         "/data/00_Retail/Animals/Tapir/Data/00_Retail/TapirBehavior.xml",
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string graph = text.str();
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
class BehaviourGenerateBenchBehavior : public IZKBehavior
{
public:
    explicit BehaviourGenerateBenchBehavior(std::string const& file)
    {
        mBone.m_name = "Root";
        mReference.setIdentity();
        mSkeleton.m_parentIndices = &mParent;
        mSkeleton.m_numParentIndices = 1;
        mSkeleton.m_bones = mBones;
        mSkeleton.m_numBones = 1;
        mSkeleton.m_referencePose = &mReference;
        mSkeleton.m_numReferencePose = 1;
        auto* const setup = new hkbCharacterSetup();
        setup->m_animationSkeleton = &mSkeleton;
        mCharacter.setSetup(setup);
        setup->removeReference();
        mGraph = hkbBehaviorGraphReader::read(file.data(), file.size(), "TapirBehavior.xml");
        std::vector<hkbGenerator*> nodes;
        hkbUtils::collectNodesLeafFirst(mGraph->getRootGenerator(), 0, nodes);
        for (hkbGenerator* node : nodes)
        {
            if (auto* const clip = dynamic_cast<hkbClipGenerator*>(node))
            {
                mStroll.bind(clip);
            }
        }
        mGraphs.push_back(mGraph);
    }
    ~BehaviourGenerateBenchBehavior() override { mGraph->removeReference(); }

    bool createAndLoadBehaviorResources(IZKUResourceManager const&, ZKUnicodeString const&,
                                        ZKUnicodeString const&, ZKStringToken const&,
                                        ZKEntityHandle const&) override
    {
        return true;
    }
    ZKURefCountedPtr<IZKBehavior> clone(IZKUResourceManager const&, ZKEntityHandle const&, bool) override
    {
        return nullptr;
    }
    hkbBehaviorGraph* getPrimaryGraph() const override { return mGraph; }
    hkbBehaviorGraph* getRootGraph() const override { return mGraph; }
    hkbSimpleCharacter* getCharacterForBehavior() const override { return &mCharacter; }
    std::vector<hkbBehaviorGraph*> const& getLoadedBehaviors() const override { return mGraphs; }

    hkaBone mBone;
    hkaBone* mBones[1] = {&mBone};
    hkInt16 mParent = -1;
    hkQsTransform mReference;
    hkaSkeleton mSkeleton;
    mutable hkbSimpleCharacter mCharacter;
    NodesTestClip mStroll{1.2f, 0.77f, 180.0f};
    hkbBehaviorGraph* mGraph = nullptr;
    std::vector<hkbBehaviorGraph*> mGraphs;
};

static void BM_FullComponentsGenerate(benchmark::State& state)
{
    std::string const file = behaviourGenerateBenchGraph(state.range(0) != 0);
    BehaviourGenerateBenchBus bus;
    ZKPropertyMapFactory maps;
    BehaviourGenerateBenchProxy proxy;
    BehaviourGenerateBenchWorld world;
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
