// Start-up registration of the game: every layer's message names and prototypes into a fresh type
// manager and factory, and the key-to-type map of every library's keys. The goal is under 5 ms for
// both together.
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUMessageFactory.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "game/app/QXMessageRegistrationManager.h"
#include "game/app/QXServiceFactory.h"
#include "property/value/ZKPooledPropertyMapAllocator.h"
#include "property/value/ZKPropertyValue.h"

#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace
{
// The map allocator and the value pools as the service layer installs them.
struct PropertyRuntime
{
    // The singleton borrows a pointer that the unique_ptr owns, so a benchmark must keep its
    // runtime alive for as long as it registers or forgets messages.
    PropertyRuntime() : allocator(new (kAllocBucketGeneral) ZKPooledPropertyMapAllocator<17000>)
    {
        IZKPropertyMapAllocator::sSingleton = allocator.get();
    }

    // Declared before the allocator, so the pools are set up first and torn down last.
    ZKPropertyValue::ScopedPropertyValuePoolManager pools{true};
    std::unique_ptr<ZKPooledPropertyMapAllocator<17000>> allocator;
};

// The registration manager is a local, so its own construction and destruction are part of the
// timed work.
void registerMessages()
{
    QXMessageRegistrationManager registries;
    registries.registerAllMessageTypes(*ZKUMessageTypeManager::getMessageTypeManager(),
                                       *ZKUMessageFactory::getMessageFactory());
}

// Must follow each registerMessages(). Without it the next iteration would register into a manager
// and factory that are already filled, and the start-up cost would no longer be what is measured.
void forgetMessages()
{
    ZKUMessageFactory::shutdown();
    ZKUMessageTypeManager::shutdown();
}

void BM_RegisterMessageTypes(benchmark::State& state)
{
    PropertyRuntime runtime;
    for (auto _ : state)
    {
        registerMessages();
        // Forgetting the messages is clean-up between iterations and is kept out of the time.
        state.PauseTiming();
        forgetMessages();
        state.ResumeTiming();
    }
}

void BM_FillKeyToTypeMap(benchmark::State& state)
{
    QXServiceFactory factory;
    for (auto _ : state)
    {
        std::unique_ptr<ZKPropertyKeyToTypeMap> const map(factory.createPropertyKeyToTypeMap());
        // Using the size keeps the result observable. The map dies at the end of the iteration, so
        // freeing it is timed as well.
        benchmark::DoNotOptimize(map->size());
    }
}

void BM_StartupRegistration(benchmark::State& state)
{
    PropertyRuntime runtime;
    QXServiceFactory factory;
    for (auto _ : state)
    {
        registerMessages();
        // Lives until the end of the loop body, after timing has resumed, so its destruction
        // counts towards the total while the message clean-up does not.
        std::unique_ptr<ZKPropertyKeyToTypeMap> const map(factory.createPropertyKeyToTypeMap());
        state.PauseTiming();
        forgetMessages();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_RegisterMessageTypes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillKeyToTypeMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartupRegistration)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            // A benchmark filter can leave this one out, and at() would throw for a missing name.
            if (times.count("BM_StartupRegistration") != 0)
            {
                std::printf("start-up registration: %.3f ms (goal < 5 ms)\n",
                            times.at("BM_StartupRegistration") / 1000.0);
            }
        });
    return runBenchmarks(argc, argv, reporter, false);
}
