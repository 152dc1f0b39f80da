// 10,000 int messages through a game-state operator whose rule is a five-component chain (has the
// value, compare it, add it to a counter, store it, count the message), beside the bus dispatching
// the same messages to an empty listener. The batch must stay well under 10 ms; only the map the
// typed operator makes of each message allocates.
#include "core/math/ZKDefaultErrorHandler.h"
#include "core/message/ZKUIntMessage.h"
#include "core/message/ZKUMessageManager.h"
#include "logic/gamestate/ZKAGameStateOperatorComponentFactory.h"
#include "logic/gamestate/ZKAGameStateTracker.h"
#include "logic/gamestate/ZKAGameStateTrackerManager.h"
#include "logic/gamestate/ZKANullGameStateOperatorLogger.h"
#include "logic/gamestate/ZKAOperatorComponentFactoryRegistrar.h"
#include "logic/gamestate/ZKATaskChangeManager.h"
#include "logic/gamestate/ZKATypedMessageGameStateOperator.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/keys/eOperatorComponentType.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/eArithmeticTestType.h"

#include "support/PropertyRuntime.h"
#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>

namespace
{
// Times a batch of int messages handled by a rule built from property maps, against the bare cost
// of dispatching them. The small helpers put the rule together as nested maps, the component
// factory turns it into components, and an operator listening on the bus runs these for each
// message and keeps its variables in a tracker. The second benchmark sends the same messages to a
// listener that does nothing, so the difference between the two is the operator's work.
constexpr int kMessages = 10000;
constexpr unsigned int kMessageType = 30000;

ZKPropertyKey key(char const* text)
{
    return ZKPropertyKey(ZKStringToken(text));
}

// Starts the description of one rule component: a map that so far holds only the component's type.
// The caller adds the settings that type needs.
ZKURefCountedPtr<IZKPropertyMap> component(eOperatorComponentType type)
{
    ZKURefCountedPtr<IZKPropertyMap> map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    map->setProperty(kOperatorComponentTypeToken, type, kAllocBucketGeneral);
    return map;
}

// Sets the property on the map it is given and returns that same map, not a copy, so calls can be
// nested to set several keys. The value is stored as a property key too, since it names a variable
// or a message field and is not plain text.
ZKURefCountedPtr<IZKPropertyMap> withKey(ZKURefCountedPtr<IZKPropertyMap> map, ZKPropertyKey const& name,
                                         char const* value)
{
    map->setProperty(name, key(value), kAllocBucketGeneral);
    return map;
}

// Wraps the children in one compound component, listed in the order given. That order is the order
// of the rule's steps, so the tests must be passed ahead of the steps that change variables.
ZKURefCountedPtr<IZKPropertyMap> chain(std::initializer_list<ZKURefCountedPtr<IZKPropertyMap>> children)
{
    ZKURefCountedPtr<IZKPropertyVector> list(new (kAllocBucketGeneral) ZKPropertyVector);
    for (auto const& child : children)
    {
        list->addProperty(kPropertyType_propertymap,
                          ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, child));
    }
    ZKURefCountedPtr<IZKPropertyMap> compound = component(kOperatorComponentTypeCompound);
    compound->setProperty(kOperatorComponentsToken, list, kAllocBucketGeneral);
    return compound;
}

class EmptyListener : public ZKUListener
{
public:
    explicit EmptyListener(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(kMessageType, this);
    }
    void processMessage(ZKUMessage const&) override {}
};

void BM_OperatorChain(benchmark::State& state)
{
    propertyRuntime();
    ZKUMessageManager bus;
    ZKDefaultErrorHandler errors;
    ZKPropertyKeyToTypeMap keyTypes;
    ZKAGameStateTrackerManager trackers;
    ZKAGameStateOperatorComponentFactory components;
    // Receives the component factory before createComponent is called on it below, and stays in
    // scope until the benchmark ends, as do the key types, trackers and error handler it was
    // given.
    ZKAOperatorComponentFactoryRegistrar const registrar(components, keyTypes, trackers, errors);
    ZKATaskChangeManager changes(bus);
    ZKAGameStateTracker tracker(kDataSourceTypeGlobal, changes);

    ZKURefCountedPtr<IZKPropertyMap> compare =
        withKey(component(kOperatorComponentTypeCompareValueInt), kPropertyKeyToken, "IntValue");
    compare->setProperty(kArithmeticTestTypeToken, kTestGreaterThanOrEqual, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> count =
        withKey(component(kOperatorComponentTypeAddToValueInt), kPropertyKeyToken, "Messages");
    count->setProperty(kIntValueToken, 1, kAllocBucketGeneral);
    // For a message carrying 7 that passes the two tests, the rule adds 7 to Total, sets Last to 7
    // and adds 1 to Messages. Total takes its increment from the message through a key, while
    // Messages uses the fixed value 1 set above.
    ZKURefCountedPtr<IZKPropertyMap> const rule =
        chain({withKey(component(kOperatorComponentTypeHasProperty), kPropertyKeyToken, "IntValue"), compare,
               withKey(withKey(component(kOperatorComponentTypeAddToValueInt), kPropertyKeyToken, "Total"),
                       kIncrementKeyToken, "IntValue"),
               withKey(withKey(component(kOperatorComponentTypeSetValueInt), kKeyToSetToken, "Last"),
                       kSourceKeyToken, "IntValue"),
               count});
    // Kept in a variable because it is needed twice: by reference for the components and as a
    // pointer for the operator. Nothing in this function deletes it.
    auto* const logger = new (kAllocBucketGeneral) ZKANullGameStateOperatorLogger;
    ZKAIntMessageGameStateOperator op(bus, kMessageType, ZKIdentifier(ZKStringToken("BenchRule")),
                                      components.createComponent(rule, *logger), logger, errors);
    // Comes before the first message, as the rule's variables are kept in this tracker. It is
    // built outside the loop, so the counters carry on from one batch to the next.
    op.setTracker(&tracker);
    for (auto _ : state)
    {
        for (int i = 0; i < kMessages; ++i)
        {
            bus.dispatchMessage(ZKUIntMessage(kMessageType, i));
        }
        // Called once for each batch and inside the timed loop, so handling the batch's variable
        // changes counts towards its time and they do not pile up over the iterations.
        changes.update();
    }
    // Reads the counter back under the name the rule uses, with 0 as the value if it was never
    // set, and so keeps the result in use.
    benchmark::DoNotOptimize(tracker.getVariable<int>(key("Messages"), 0));
    state.SetItemsProcessed(state.iterations() * kMessages);
}

void BM_EmptyListener(benchmark::State& state)
{
    ZKUMessageManager bus;
    EmptyListener listener(bus);
    for (auto _ : state)
    {
        for (int i = 0; i < kMessages; ++i)
        {
            // Builds and sends the same message as the operator's benchmark, so the cost of making
            // and dispatching it is in both figures.
            bus.dispatchMessage(ZKUIntMessage(kMessageType, i));
        }
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}

BENCHMARK(BM_OperatorChain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyListener)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            if (times.count("BM_OperatorChain") != 0 && times.count("BM_EmptyListener") != 0 &&
                times.at("BM_EmptyListener") > 0)
            {
                // Both benchmarks report in milliseconds, so the first figure can be held against
                // the budget directly: 4.20 ms against 0.60 ms prints 4.20 and 7.00x.
                std::printf(
                    "10,000 messages through an operator chain: %.2f ms (budget 10 ms); %.2fx the bus "
                    "dispatching them to an empty listener\n",
                    times.at("BM_OperatorChain"),
                    times.at("BM_OperatorChain") / times.at("BM_EmptyListener"));
            }
        });
    return runBenchmarks(argc, argv, reporter, true);
}
