// Steps of a three-level state tree (root, two parents, two leaves each) whose leaves pass a
// transition back and forth on every step, so each step exits a leaf, enters its sibling and
// updates both. Reports steps per second.
#include "logic/statemachine/IZKStateAction.h"
#include "logic/statemachine/IZKStateTransition.h"
#include "logic/statemachine/ZKConnectedState.h"
#include "logic/statemachine/ZKConnectedStateBuilder.h"
#include "logic/statemachine/ZKStateMachineIterator.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
class CountingAction final : public IZKStateAction
{
public:
    explicit CountingAction(int& count) : mCount(count) {}
    void executeOnEnter() override { ++mCount; }
    void executeOnUpdate() override { ++mCount; }
    void executeOnExit() override { ++mCount; }

private:
    int& mCount;
};

// Taken on every other test: the leaves trade places once per step.
class AlternatingTransition final : public IZKStateTransition
{
public:
    explicit AlternatingTransition(char const* target) : mTarget(ZKStringToken(target)) {}
    bool evaluate() override { return mTake = !mTake; }
    ZKIdentifier const& getStateID() const override { return mTarget; }
    void reset() override {}

private:
    ZKIdentifier mTarget;
    bool mTake = false;
};

ZKIdentifier id(char const* text)
{
    return ZKIdentifier(ZKStringToken(text));
}

void BM_ThreeLevelTreeSteps(benchmark::State& state)
{
    int count = 0;
    ZKConnectedStateBuilder builder;
    builder.buildState(id("Root"), new CountingAction(count), id("P"));
    for (char const* parent : {"P", "Q"})
    {
        builder.buildState(id(parent), new CountingAction(count), id("A"));
        builder.buildState(id("A"), new CountingAction(count), ZKIdentifier());
        builder.addTransition(new AlternatingTransition("B"));
        builder.closeState();
        builder.buildState(id("B"), new CountingAction(count), ZKIdentifier());
        builder.addTransition(new AlternatingTransition("A"));
        builder.closeState();
        builder.closeState();
    }
    builder.closeState();
    std::unique_ptr<ZKConnectedState> const root(builder.getResult());
    std::unique_ptr<ZKStateMachineIterator> const iterator(root->createStateMachineIterator());
    for (auto _ : state)
    {
        iterator->update();
    }
    benchmark::DoNotOptimize(count);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_ThreeLevelTreeSteps);
} // namespace

BENCHMARK_MAIN();
