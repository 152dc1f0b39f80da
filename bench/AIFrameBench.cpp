// One AI frame of 20 animals, each following a graph through 40 behaviour states (a root, thirteen
// groups and two leaves in each): the graph moves each animal to the next leaf
// every frame, so each frame exits one leaf, enters another and updates the rest of the active
// path. Beside it, a plain loop calls the same states' updates over the same lists, for the cost of
// the mirror-tree walk itself. Reports animal frames per second.
#include "ai/JVRBehaviorState.h"
#include "ai/JVRBehaviorStateMachine.h"
#include "animation/tree/ZKBehaviorTree.h"
#include "core/math/ZKUTransform.h"
#include "logic/rules/IZKResettableAction.h"
#include "support/NullBehaviorComponent.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kAnimals = 20;
constexpr int kGroups = 13;
constexpr int kLeaves = 2;

class AIFrameBenchCount final : public IZKResettableAction
{
public:
    explicit AIFrameBenchCount(int& count) : mCount(count) {}
    void execute() override { ++mCount; }
    void reset() override {}

private:
    int& mCount;
};

// Marks the root, one group and one leaf; the leaf moves on every frame.
class AIFrameBenchGraph final : public NullBehaviorComponent
{
public:
    ZKUTransform getHeadBoneTransform() const override;
    void updateBehaviorTree(ZKBehaviorNode* root) override
    {
        mStep = (mStep + 1) % (kGroups * kLeaves);
        root->setActive();
        ZKBehaviorNode* const group = root->getChildren()[mStep / kLeaves];
        group->setActive();
        group->getChildren()[mStep % kLeaves]->setActive();
    }

private:
    int mStep = 0;
};

ZKUTransform AIFrameBenchGraph::getHeadBoneTransform() const
{
    return {};
}

struct AIFrameBenchAnimal
{
    std::unique_ptr<JVRBehaviorStateMachine> machine;
    std::vector<IZKState*> states;
};

AIFrameBenchAnimal makeAnimal(int& count)
{
    auto* const states = new JVRBehaviorStateMachine::StateMap();
    auto* const tree = new ZKBehaviorTree();
    AIFrameBenchAnimal animal;
    auto const attach = [&](ZKBehaviorNode& node)
    {
        auto* const state = new JVRBehaviorState(node.getFullName(), nullptr);
        for (auto* list : {&state->getEnterActions(), &state->getUpdateActions(), &state->getExitActions()})
        {
            list->push_back(new AIFrameBenchCount(count));
        }
        (*states)[node.getFullName()] = state;
        node.setBehaviorState(state);
        animal.states.push_back(state);
    };
    auto* const root = new ZKBehaviorNode(nullptr, ZKStringToken("Root"));
    attach(*root);
    for (int g = 0; g < kGroups; ++g)
    {
        ZKBehaviorNode* const group = root->createChild(ZKStringToken(("G" + std::to_string(g)).c_str()));
        attach(*group);
        for (int l = 0; l < kLeaves; ++l)
        {
            attach(*group->createChild(ZKStringToken(("L" + std::to_string(l)).c_str())));
        }
    }
    tree->setRoot(root);
    tree->buildPreorderVector();
    tree->buildPostorderVector();
    animal.machine = std::make_unique<JVRBehaviorStateMachine>(
        ZKURefCountedPtr<IZKBehaviorComponent>(new AIFrameBenchGraph), states, tree, nullptr,
        ZKStringToken("Bench"));
    return animal;
}

void BM_AIFrameOfTwentyAnimals(benchmark::State& state)
{
    int count = 0;
    std::vector<AIFrameBenchAnimal> animals;
    for (int a = 0; a < kAnimals; ++a)
    {
        animals.push_back(makeAnimal(count));
    }
    for (auto _ : state)
    {
        for (AIFrameBenchAnimal const& animal : animals)
        {
            animal.machine->update();
        }
    }
    benchmark::DoNotOptimize(count);
    state.SetItemsProcessed(state.iterations() * kAnimals);
}

void BM_PlainLoopOverTheSameStates(benchmark::State& state)
{
    int count = 0;
    std::vector<AIFrameBenchAnimal> animals;
    for (int a = 0; a < kAnimals; ++a)
    {
        animals.push_back(makeAnimal(count));
    }
    for (auto _ : state)
    {
        for (AIFrameBenchAnimal const& animal : animals)
        {
            for (IZKState* const s : animal.states)
            {
                s->onUpdate();
            }
        }
    }
    benchmark::DoNotOptimize(count);
    state.SetItemsProcessed(state.iterations() * kAnimals);
}

BENCHMARK(BM_AIFrameOfTwentyAnimals);
BENCHMARK(BM_PlainLoopOverTheSameStates);
} // namespace

BENCHMARK_MAIN();
