// One frame of the sample exhibit drawn by the game's frame renderer, headless at 640 x 456: the
// program's services built over the baked sample disc as main builds them, the exhibit loaded as a
// setting as the opening story asks for it (its entities, camera and light rig), beside an empty frame (a backdrop with nothing in view: the
// clear and the copy to the screen only). The exhibit is drawn as the game draws it, with the
// program's shadow manager: the shadow pass and the shadow-receiving materials are measured. Each
// runs with 0 (the game thread draws), 1, 2, 4 and 7 drawing workers, timed on the wall clock up to
// the frame drawn; "game_ms" is the game thread's CPU time and "workers_ms" the workers' together, a
// frame. The target is under 8 ms a frame with 4 workers on the CI machine.
#include "ProgramBenchSetUp.h"
#include "core/string/ZKString.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/render/IQXAppRenderer.h"
#include "game/app/render/QXShadowSystem.h"
#include "render/ZKRLightRig.h"
#include "render/ZKRShadowMapMgr.h"

#include "console/GX.h"
#include "console/GXStandInDrawing.h"
#include "console/OS.h"

#include <benchmark/benchmark.h>

namespace
{
void drawFrames(benchmark::State& state, bool exhibit)
{
    GXStandInSetDrawingThreads(static_cast<u32>(state.range(0)));
    {
        ProgramBenchStart start;
        QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
        QXSettingManager& view = services.getSettingManager();
        IQXAppRenderer* const frames = services.getAppRenderer();
        if (frames == nullptr || !loadSampleExhibitSetting(services))
        {
            state.SkipWithError("the sample exhibit could not be shown");
        }
        else
        {
            ZKIdentifier const backdrop = exhibit ? view.getBackdropName() : ZKIdentifier::sInvalidIdentifier;
            ZKRShadowMapMgr* const shadows = services.getShadowSystem()->getShadowManager();
            skipSampleExhibitActivationFrames(
                services, [&] { frames->drawApp(true, nullptr, nullptr, nullptr, nullptr, backdrop, nullptr, false, false); });
            u64 const game = GXStandInGameThreadCpuNanos();
            u64 const workers = GXStandInDrawingWorkersCpuNanos();
            for (auto _ : state)
            {
                frames->drawApp(true, view.getLightRig(), nullptr, shadows, nullptr, backdrop, nullptr, false,
                                false);
                GXDrawDone();
            }
            auto perFrame = [&](u64 nanos)
            { return benchmark::Counter(static_cast<double>(nanos) / 1e6, benchmark::Counter::kAvgIterations); };
            state.counters["game_ms"] = perFrame(GXStandInGameThreadCpuNanos() - game);
            state.counters["workers_ms"] = perFrame(GXStandInDrawingWorkersCpuNanos() - workers);
        }
    }
}

void BM_ExhibitFrame(benchmark::State& state)
{
    drawFrames(state, true);
}
BENCHMARK(BM_ExhibitFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->ArgName("workers")->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(7);

void BM_EmptyFrame(benchmark::State& state)
{
    drawFrames(state, false);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->ArgName("workers")->Arg(0)->Arg(4);
} // namespace

int main(int argc, char** argv)
{
    return runProgramBench(argc, argv);
}
