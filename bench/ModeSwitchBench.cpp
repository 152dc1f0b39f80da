// Player 0 switched between ZKIM_GENERAL and ZKIM_GROOM with the mode table the input root builds
// for them today (the four players' in-world hotkeys and the exit button in every basic mode, the
// brush's tool list in ZKIM_GROOM), beside the input manager updates of the same handlers alone. A
// switch touches only the two modes' lists and reuses one buffer.
#include "input/IZKAInputHandler.h"
#include "input/ZKAInputMgr.h"
#include "input/ZKAInputModeMgr.h"
#include "input/eZKInputMode.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// The handlers the basic modes share, and the brush's own.
constexpr int kModeBenchShared = 5;
constexpr int kModeBenchGroomOnly = 1;

class ModeBenchIdleHandler : public IZKAInputHandler
{
public:
    void activate() override { benchmark::DoNotOptimize(this); }
    void deactivate() override { benchmark::DoNotOptimize(this); }
    void update() override { benchmark::DoNotOptimize(this); }
};

struct ModeBenchTable
{
    ModeBenchTable() : handlers(kModeBenchShared + kModeBenchGroomOnly), modes(manager)
    {
        for (auto& handler : handlers)
            handler = std::make_unique<ModeBenchIdleHandler>();
        for (int i = 0; i < kModeBenchShared; ++i)
        {
            modes.addModeHandler(ZKIM_GENERAL, handlers[i].get());
            modes.addModeHandler(ZKIM_GROOM, handlers[i].get());
        }
        for (int i = kModeBenchShared; i < kModeBenchShared + kModeBenchGroomOnly; ++i)
            modes.addModeHandler(ZKIM_GROOM, handlers[i].get());
        modes.activateMode(ZKIM_GENERAL);
        manager.update();
    }

    std::vector<std::unique_ptr<ModeBenchIdleHandler>> handlers;
    ZKAInputMgr manager;
    ZKAInputModeMgr modes;
};

void BM_ModeSwitchGeneralGroom(benchmark::State& state)
{
    ModeBenchTable table;
    // Warm: each list has had its largest size once.
    table.modes.activateMode(ZKIM_GROOM);
    table.manager.update();
    table.modes.activateMode(ZKIM_GENERAL);
    table.manager.update();
    for (auto _ : state)
    {
        table.modes.activateMode(ZKIM_GROOM);
        table.manager.update();
        table.modes.activateMode(ZKIM_GENERAL);
        table.manager.update();
    }
}
BENCHMARK(BM_ModeSwitchGeneralGroom);

// The same two updates without the switches.
void BM_InputManagerUpdateOfTheSameHandlers(benchmark::State& state)
{
    ModeBenchTable table;
    table.modes.activateMode(ZKIM_GROOM);
    table.manager.update();
    for (auto _ : state)
    {
        table.manager.update();
        table.manager.update();
    }
}
BENCHMARK(BM_InputManagerUpdateOfTheSameHandlers);
} // namespace

BENCHMARK_MAIN();
