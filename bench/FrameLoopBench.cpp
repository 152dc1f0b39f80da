// The game loop's own bookkeeping for one frame: gatekeeping, the timekeepers, the simulation
// check and the sixteen frame steps through the null automation system, with steps that do
// nothing and an empty message queue. The console's budget for a whole frame is 33 ms; this share
// should stay far below 0.1 ms.
#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/message/IZKUpdateable.h"
#include "core/message/ZKUMessageManager.h"
#include "core/platform/SALWii.h"
#include "game/app/QXGame.h"
#include "game/app/QXNullAutomationSystem.h"
#include "game/app/QXStartupArgs.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "support/CountingResourceSystem.h"

#include <benchmark/benchmark.h>

namespace
{
struct IdleStep : IZKUpdateable
{
    void update() override { benchmark::DoNotOptimize(this); }
};

void BM_GameFrameBookkeeping(benchmark::State& state)
{
    static SALWii sal;
    SAL::setInstance(&sal);
    ZKUMessageManager bus;
    IZKUMessageHandler::setMessageManager(&bus);
    {
        ZKTimeProvider clock;
        ZKUTimekeeper realTime(clock, clock.getCurrentTime());
        ZKUTimekeeper gameTime(clock, clock.getCurrentTime());
        QXStartupArgs args;
        QXNullAutomationSystem automation;
        ZKPropertyMapFactory maps;
        CountingResourceSystem resources;
        IdleStep idle;
        QXGame::FrameSteps steps;
        for (IZKUpdateable** slot :
             {&steps.physicsWorld, &steps.attachmentMgr, &steps.taskSystem, &steps.environmentalMgr,
              &steps.cameraMgr, &steps.delayTimer, &steps.soundContactMgr, &steps.inputInitializer,
              &steps.meshTransformModifier, &steps.cumulativeSizeSoundPlayer, &steps.soundPlayer,
              &steps.soundMgr, &steps.soundEmitterMgr, &steps.particleMgr, &steps.settingMgr,
              &steps.renderingSystem})
        {
            *slot = &idle;
        }
        unsigned int const start = 0;
        QXGame game(args, realTime, gameTime, &resources, start, automation, maps, steps);
        for (auto _ : state)
        {
            game.update();
        }
    }
    IZKUMessageHandler::setMessageManager(nullptr);
    SAL::setInstance(nullptr);
}
BENCHMARK(BM_GameFrameBookkeeping);
} // namespace

BENCHMARK_MAIN();
