// Message dispatch on the bus: one message to 10 listeners at once, beside the same calls through
// a vector of std::function callbacks; messages of 12 types in turn, each to its 10 listeners, as
// a frame mixes them; and a frame of 1,000 queued messages, each made by its sender, dispatched to
// 10 listeners by update and deleted.
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMessage.h"
#include "core/message/ZKUMessageManager.h"

#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace
{
constexpr int kListeners = 10;
constexpr int kFrameMessages = 1000;

class CountingListener : public ZKUListener
{
public:
    CountingListener(int priority, IZKUMessageHandler& bus) : ZKUListener(priority, bus) {}
    void processMessage(ZKUMessage const& message) override { received += message.getTypeId(); }

    unsigned long received = 0;
};

// A bus with kListeners listeners of type 1 at a few priorities.
struct BusWithListeners
{
    BusWithListeners()
    {
        for (int i = 0; i < kListeners; ++i)
        {
            listeners.push_back(std::make_unique<CountingListener>(i % 3, bus));
            bus.subscribeToMessage(1, listeners.back().get());
        }
    }
    ~BusWithListeners() { listeners.clear(); }

    ZKUMessageManager bus;
    std::vector<std::unique_ptr<CountingListener>> listeners;
};

void BM_ImmediateDispatch(benchmark::State& state)
{
    BusWithListeners setup;
    ZKUMessage const message(1);
    for (auto _ : state)
    {
        setup.bus.dispatchMessage(message);
    }
    benchmark::DoNotOptimize(setup.listeners.front()->received);
    state.SetItemsProcessed(state.iterations());
}

// Type ids from several registries' ranges, as a game's frame mixes them.
constexpr unsigned int kMixedTypes[] = {1, 2, 3, 17, 65, 4001, 4002, 4065, 5001, 5002, 11001, 13001};

void BM_MixedTypeDispatch(benchmark::State& state)
{
    ZKUMessageManager bus;
    std::vector<std::unique_ptr<CountingListener>> listeners;
    for (unsigned int const type : kMixedTypes)
    {
        for (int i = 0; i < kListeners; ++i)
        {
            listeners.push_back(std::make_unique<CountingListener>(i % 3, bus));
            bus.subscribeToMessage(type, listeners.back().get());
        }
    }
    std::vector<ZKUMessage> messages(std::begin(kMixedTypes), std::end(kMixedTypes));
    for (auto _ : state)
    {
        for (ZKUMessage const& message : messages)
        {
            bus.dispatchMessage(message);
        }
    }
    benchmark::DoNotOptimize(listeners.front()->received);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(messages.size()));
    listeners.clear();
}

void BM_StdFunctionDispatch(benchmark::State& state)
{
    std::vector<unsigned long> received(kListeners);
    std::vector<std::function<void(ZKUMessage const&)>> callbacks;
    for (int i = 0; i < kListeners; ++i)
    {
        callbacks.emplace_back([&received, i](ZKUMessage const& message)
                               { received[i] += message.getTypeId(); });
    }
    ZKUMessage const message(1);
    for (auto _ : state)
    {
        for (auto const& callback : callbacks)
        {
            callback(message);
        }
    }
    benchmark::DoNotOptimize(received.front());
    state.SetItemsProcessed(state.iterations());
}

void BM_QueuedFrame(benchmark::State& state)
{
    BusWithListeners setup;
    for (auto _ : state)
    {
        for (int i = 0; i < kFrameMessages; ++i)
        {
            setup.bus.enqueueMessage(new (kAllocBucketGeneral) ZKUMessage(1));
        }
        setup.bus.update();
    }
    benchmark::DoNotOptimize(setup.listeners.front()->received);
    state.SetItemsProcessed(state.iterations() * kFrameMessages);
}

BENCHMARK(BM_ImmediateDispatch);
BENCHMARK(BM_StdFunctionDispatch);
BENCHMARK(BM_MixedTypeDispatch);
BENCHMARK(BM_QueuedFrame)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            // Printed only when both sides ran (a filter may leave one out).
            if (times.count("BM_StdFunctionDispatch") != 0 && times.count("BM_ImmediateDispatch") != 0 &&
                times.at("BM_ImmediateDispatch") > 0)
            {
                std::printf("std::function callbacks / bus dispatch (10 listeners): %.2fx\n",
                            times.at("BM_StdFunctionDispatch") / times.at("BM_ImmediateDispatch"));
            }
        });
    return runBenchmarks(argc, argv, reporter, true);
}
