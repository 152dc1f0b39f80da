// One frame of the input root's work with 4 players and 200 live handlers that do nothing: the
// pointer interpreters, the input manager and the end of each player's input frame; beside a
// plain loop over the same 200 virtual calls. Target: under 20 microseconds a frame.
#include "core/math/ZKURect.h"
#include "core/platform/IIALScreenCoordsModifier.h"
#include "input/IZKAInputHandler.h"
#include "input/ZKAInputMgr.h"
#include "input/ZKAInputState.h"
#include "input/ZKAWindow.h"
#include "input/ZKPointerInterpreter.h"
#include "render/device/RALSetupInfo.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// Both benchmarks call the same idle handlers, once through the input manager and once through a
// bare vector of pointers, so the difference is the cost of the managing code and the per-player
// work. In a frame the pointer interpreters run first, then the manager, then each player's input
// state with the advancing time.
constexpr int kInputBenchPlayers = 4;
constexpr int kInputBenchHandlers = 200;

class InputBenchIdleHandler : public IZKAInputHandler
{
public:
    void activate() override {}
    void deactivate() override {}
    // Makes the call count as used, so the compiler can't drop the otherwise empty handler.
    void update() override { benchmark::DoNotOptimize(this); }
};

class InputBenchUnclamped : public IIALScreenCoordsModifier
{
public:
    void modifyScreenCoords(int&, int&) const override {}
};

void BM_InputRootUpdate(benchmark::State& state)
{
    // Declared before the manager, which holds their addresses, so the handlers are destroyed
    // after it.
    std::vector<std::unique_ptr<InputBenchIdleHandler>> handlers(kInputBenchHandlers);
    ZKAInputMgr manager;
    for (auto& handler : handlers)
    {
        handler = std::make_unique<InputBenchIdleHandler>();
        manager.addInputHandler(handler.get());
    }
    // One untimed update, so that first-time work for newly added handlers stays outside the loop.
    manager.update();
    ZKAWindow window;
    RALSetupInfo const setup{.width = 640, .height = 480};
    InputBenchUnclamped const unclamped;
    std::vector<std::unique_ptr<ZKAInputState>> states;
    std::vector<std::unique_ptr<ZKPointerInterpreter>> pointers;
    for (int i = 0; i < kInputBenchPlayers; ++i)
    {
        states.push_back(std::make_unique<ZKAInputState>());
        // Each state sits behind its own unique_ptr, so the reference passed here stays valid when
        // the vector grows.
        pointers.push_back(std::make_unique<ZKPointerInterpreter>(window, *states.back(), setup, unclamped));
    }
    float time = 0.0f;
    for (auto _ : state)
    {
        for (auto& pointer : pointers)
            pointer->update();
        manager.update();
        // The states receive a running total, not the length of the frame.
        time += 0.033f;
        for (auto& input : states)
            input->update(time);
    }
}
BENCHMARK(BM_InputRootUpdate);

void BM_PlainVirtualCalls(benchmark::State& state)
{
    std::vector<std::unique_ptr<InputBenchIdleHandler>> handlers(kInputBenchHandlers);
    std::vector<IZKAInputHandler*> calls;
    for (auto& handler : handlers)
    {
        handler = std::make_unique<InputBenchIdleHandler>();
        calls.push_back(handler.get());
    }
    for (auto _ : state)
    {
        for (IZKAInputHandler* handler : calls)
            handler->update();
    }
}
BENCHMARK(BM_PlainVirtualCalls);
} // namespace

BENCHMARK_MAIN();
