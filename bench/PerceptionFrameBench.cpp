// The perception frame of 20 animals that each know the same 100 objects: every animal's
// perception controller refreshes its records on the five-frame schedule and runs its attention
// model's share of the scoring pass. Beside it, the frame after a world change (every animal
// scores all 23 slots over its records), and a plain loop over the same records that only works
// out their squared distances, for the cost of the bookkeeping around that arithmetic. Steady
// frames allocate nothing: the heaps' block count is reported after the first frames.
#include "PerceptionBenchWorld.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_PerceptionFrameOfTwentyAnimals(benchmark::State& state)
{
    PerceptionBenchWorld world;
    for (unsigned int frame = 0; frame < kWarmFrames; ++frame)
    {
        world.frame();
    }
    unsigned long const before = arenaAllocations();
    for (auto _ : state)
    {
        world.frame();
    }
    state.counters["allocations"] = static_cast<double>(arenaAllocations() - before);
    state.counters["records"] = static_cast<double>(world.controllers.front()->getKnownRecords().size());
    state.SetItemsProcessed(static_cast<long>(state.iterations() * kAnimals));
}

void BM_WorldChangeFrameOfTwentyAnimals(benchmark::State& state)
{
    PerceptionBenchWorld world;
    for (unsigned int frame = 0; frame < kWarmFrames; ++frame)
    {
        world.frame();
    }
    ZKUEntityHandleMessage const changed(ZKAMsg::EntityAddedToWorld, ZKEntityHandle::Null);
    for (auto _ : state)
    {
        world.bus.dispatchMessage(changed);
        world.frame();
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations() * kAnimals));
}

void BM_PlainLoopOverTheSameRecords(benchmark::State& state)
{
    PerceptionBenchWorld world;
    world.frame();
    for (auto _ : state)
    {
        for (auto const& controller : world.controllers)
        {
            for (ZKPerceptionInfo* const record : controller->getKnownRecords())
            {
                ZKUVector3 const p = record->object.getConst()->getWorldTranslation();
                record->distanceSq = p.lengthSqr();
            }
        }
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations() * kAnimals));
}

BENCHMARK(BM_PerceptionFrameOfTwentyAnimals);
BENCHMARK(BM_WorldChangeFrameOfTwentyAnimals);
BENCHMARK(BM_PlainLoopOverTheSameRecords);
} // namespace

BENCHMARK_MAIN();
