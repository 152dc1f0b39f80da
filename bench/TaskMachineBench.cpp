// One frame of 200 active task state machines, each a state whose transition tests a game-state
// variable that never reaches its value (every typed comparison is stepped at each update), beside
// the same 200 comparisons asked directly. The frame must stay under 1 ms.
#include "core/message/ZKUMessageManager.h"
#include "entity/ZKEntityDataSourceRegistry.h"
#include "logic/gamestate/ZKAGameStateTracker.h"
#include "logic/gamestate/ZKAGameStateTrackerManager.h"
#include "logic/gamestate/ZKATaskChangeManager.h"
#include "logic/rules/ZKActionFactoryManager.h"
#include "logic/rules/ZKActionGroupFactory.h"
#include "logic/rules/ZKComparisonFactoryManager.h"
#include "logic/rules/ZKPropertyComparisonFactory.h"
#include "logic/statemachine/ZKObserverStateMachineFactory.h"
#include "logic/tasks/ZKATaskStateMachineActivation.h"
#include "property/keys/ZKActionFactoryTypes.h"
#include "property/keys/ZKComparisonFactoryTypes.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyVector.h"

#include "support/NullResourceManager.h"
#include "support/PropertyRuntime.h"
#include "support/RatioReporter.h"
#include "support/RecordingErrorHandler.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
// Times one update of many waiting task machines against the bare comparisons they make. Small
// builder functions assemble property maps for the condition, the states and the tree; a resource
// manager hands that tree to each machine, and a rules object supplies the change manager,
// trackers and factories that turn the maps into comparisons and actions. Both benchmarks build
// their objects before the timed loop, so the loops hold only the update or the compares. The main
// function then prints the frame time and the ratio of the two.
constexpr int kMachines = 200;

ZKURefCountedPtr<IZKPropertyMap> newMap()
{
    return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
}

// "Hearts" of the Global source at least 1000.
ZKURefCountedPtr<IZKPropertyMap> condition()
{
    // The type token picks the factory that Rules registers under kIntPropertyComparison, and the
    // threshold sits under kIntValueToken, the same key that factory is given. Change either here
    // and Rules has to change with it.
    ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
    map->setProperty(kComparisonTypeToken, ZKComparisonFactoryTypes::kIntPropertyComparison,
                     kAllocBucketGeneral);
    map->setProperty(kDataSourceToken, kDataSourceTypeGlobal, kAllocBucketGeneral);
    map->setProperty(kPropertyKeyToken, ZKPropertyKey(ZKStringToken("Hearts")), kAllocBucketGeneral);
    map->setProperty(kArithmeticTestTypeToken, kTestGreaterThanOrEqual, kAllocBucketGeneral);
    map->setProperty(kIntValueToken, 1000, kAllocBucketGeneral);
    return map;
}

// A state doing nothing on enter, update and exit.
ZKURefCountedPtr<IZKPropertyMap> state(char const* id)
{
    // An action group with no child actions serves as the idle action, so its type needs a factory
    // in Rules. This one map is set under all three action keys below.
    ZKURefCountedPtr<IZKPropertyMap> const noAction = newMap();
    noAction->setProperty(kActionTypeToken, ZKActionFactoryTypes::kActionGroup, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
    map->setProperty(kStateIDToken, ZKIdentifier(ZKStringToken(id)), kAllocBucketGeneral);
    for (ZKPropertyKey const& key : {kEnterActionToken, kUpdateActionToken, kExitActionToken})
    {
        map->setProperty(key, noAction, kAllocBucketGeneral);
    }
    return map;
}

// Wraps each map in a property value of map type and appends it in the order given, so a list made
// of Waiting and Done keeps Waiting first.
ZKURefCountedPtr<IZKPropertyVector> listOf(std::initializer_list<ZKURefCountedPtr<IZKPropertyMap>> maps)
{
    ZKURefCountedPtr<IZKPropertyVector> const list(new (kAllocBucketGeneral) ZKPropertyVector);
    for (ZKURefCountedPtr<IZKPropertyMap> const& map : maps)
    {
        list->addProperty(kPropertyType_propertymap,
                          ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, map));
    }
    return list;
}

// A task waiting in one state for the condition, served under every name.
class TreeResources final : public NullResourceManager
{
public:
    // The root is itself built by state(), so it already carries an id and three idle actions
    // before the start state and the state list are added.
    TreeResources() : mTree(state("Task"))
    {
        ZKURefCountedPtr<IZKPropertyMap> const transition = newMap();
        // The out state names the second entry of the state list below, so the transition has a
        // real target even though its condition is never met.
        transition->setProperty(kOutStateIDToken, ZKStringToken("Done"), kAllocBucketGeneral);
        transition->setProperty(kConditionToken, condition(), kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyMap> const waiting = state("Waiting");
        waiting->setProperty(kTransitionListToken, listOf({transition}), kAllocBucketGeneral);
        mTree->setProperty(kStartStateIDToken, ZKStringToken("Waiting"), kAllocBucketGeneral);
        mTree->setProperty(kStateListToken, listOf({waiting, state("Done")}), kAllocBucketGeneral);
    }
    // Ignores every argument and returns the one tree built in the constructor, so all 200
    // machines are made from the same map and no file is read.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const&, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        return mTree.get();
    }

private:
    ZKURefCountedPtr<IZKPropertyMap> mTree;
};

// Owns the services that the machines and comparisons work with. Members are built in declaration
// order and destroyed in reverse: the bus precedes the change manager made from it, and the
// trackers, registry and errors precede the factory managers whose factories are given them.
// Whatever is built from a Rules object has to be destroyed before it.
struct Rules
{
    Rules()
    {
        // Registered under the source type that condition() names, and given the same change
        // manager that the frame benchmark updates.
        trackers.insertTracker(kDataSourceTypeGlobal,
                               new ZKAGameStateTracker(kDataSourceTypeGlobal, changes));
        actions.addFactory(ZKActionFactoryTypes::kActionGroup, new ZKActionGroupFactory(actions));
        comparisons.addFactory(
            ZKComparisonFactoryTypes::kIntPropertyComparison,
            new ZKPropertyComparisonFactory<int>(kIntValueToken, trackers, registry, errors));
    }

    ZKUMessageManager bus;
    ZKATaskChangeManager changes{bus};
    ZKAGameStateTrackerManager trackers;
    ZKEntityDataSourceRegistry registry;
    RecordingErrorHandler errors;
    ZKActionFactoryManager actions;
    ZKComparisonFactoryManager comparisons;
};

// Creation and activation stay outside the timed loop; one iteration is a single changes.update(),
// counted as 200 items. Locals are destroyed in reverse order, so the machines go before the
// factory, the resources and the rules they were made from.
void BM_TaskMachinesFrame(benchmark::State& state)
{
    propertyRuntime();
    Rules rules;
    TreeResources resources;
    ZKObserverStateMachineFactory factory(rules.changes, rules.actions, rules.comparisons, rules.registry,
                                          rules.errors);
    std::vector<std::unique_ptr<ZKATaskStateMachineActivation>> machines;
    for (int i = 0; i < kMachines; ++i)
    {
        machines.push_back(
            std::make_unique<ZKATaskStateMachineActivation>(resources, factory, ZKUResourceName(u"Tree")));
        machines.back()->activate();
    }
    for (auto _ : state)
    {
        rules.changes.update();
    }
    state.SetItemsProcessed(state.iterations() * kMachines);
}

// Makes 200 separate comparisons, each from its own fresh map, so the loop walks as many objects
// as there are machines instead of asking one object 200 times.
void BM_DirectCompares(benchmark::State& state)
{
    propertyRuntime();
    Rules rules;
    std::vector<std::unique_ptr<IZKComparison>> tests;
    for (int i = 0; i < kMachines; ++i)
    {
        tests.emplace_back(rules.comparisons.create(condition()));
    }
    for (auto _ : state)
    {
        for (std::unique_ptr<IZKComparison> const& test : tests)
        {
            benchmark::DoNotOptimize(test->compare());
        }
    }
    state.SetItemsProcessed(state.iterations() * kMachines);
}

BENCHMARK(BM_TaskMachinesFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectCompares)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            // A benchmark filter can leave either run out, and at() throws for a missing name, so
            // both are looked up first; the last test guards the division. With 300 us for the
            // machines and 20 us for the compares, the ratio printed is 15.0x.
            if (times.count("BM_TaskMachinesFrame") != 0 && times.count("BM_DirectCompares") != 0 &&
                times.at("BM_DirectCompares") > 0)
            {
                std::printf(
                    "200 task machines: %.1f us a frame (budget 1000 us); %.1fx the direct compares\n",
                    times.at("BM_TaskMachinesFrame"),
                    times.at("BM_TaskMachinesFrame") / times.at("BM_DirectCompares"));
            }
        });
    return runBenchmarks(argc, argv, reporter, true);
}
