// One whole frame of the real program on the exhibit: the service layer built as main builds it, on
// the baked sample disc, and the game loop stepping QXGame frame after frame. The intro's frames and
// the exhibit's first ones are stepped first, untimed; then each benchmark iteration is one turn of
// the loop (system pump, reset check, the game's update). The frame cap's wait is left out by a
// clock that moves a whole frame on at every pump and not otherwise. The frames are drawn by the
// graphics stand-in's drawing workers as ZK_GX_THREADS says (unset, one less than the cores); the
// "CPU" column and "game_ms" are the game thread's CPU time a frame (target under 5 ms), "workers_ms"
// the drawing workers' together.
//
// Instructions per frame, the yardstick for the console's budget, come from callgrind:
//   valgrind --tool=callgrind --instr-atstart=no --toggle-collect='QXGame::update()'
//       build/release/bench/frame_cost_bench --benchmark_min_time=0.01   (one line)
//   callgrind_annotate callgrind.out.<pid> | head -20
// Each run starts counting, from zero, at the pump of its first measured frame and stops at the
// pump that ends the run, before the game loop's last update (the loop updates once more after a
// pump that says stop). So the total "Ir" of the annotation, divided by the "frames measured" this
// program prints last, is the instruction count of one QXGame::update on the exhibit. Without
// --instr-atstart=no the figure is the same; the untimed frames just run instrumented, slowly.
#include "ProgramBenchSetUp.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/platform/SALReportWriter.h"
#include "core/platform/SALWii.h"
#include "core/string/ZKString.h"
#include "game/app/QXFactoryFactoryWii.h"
#include "game/app/QXGame.h"
#include "game/app/QXServiceFactory.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/QXStartupArgs.h"

#include "console/GXStandInDrawing.h"
#include "console/OS.h"

#include <benchmark/benchmark.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

#include <algorithm>
#include <cstdio>

namespace
{
// The sample disc's intro lasts about 130 frames; the exhibit's first frames decode its textures.
constexpr int kWarmUpFrames = 170;

unsigned long gFramesMeasured = 0;
// CPU times as the first measured frame starts.
u64 gGameCpuAtStart = 0;
u64 gWorkersCpuAtStart = 0;

// Under callgrind, counts what follows from zero; nothing otherwise.
void startCountingInstructions()
{
#ifdef CALLGRIND_ZERO_STATS
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
#endif
}

// Under callgrind, counts nothing more; nothing otherwise.
void stopCountingInstructions()
{
#ifdef CALLGRIND_ZERO_STATS
    CALLGRIND_STOP_INSTRUMENTATION;
#endif
}

// The console's system layer, with its pump handing each turn of the loop to the benchmark. It pumps
// without the return to the menu that follows the game's shutdown, so the game can be built again.
// Its clock moves exactly one frame at each pump, so that every run, even under callgrind, shows the
// same frames whatever the speed of the machine.
class SteppingSAL : public SALWii
{
public:
    explicit SteppingSAL(benchmark::State& state) : mState(state), mStart(SALWii::getCurrentTime()) {}

    bool update() override
    {
        mSkew += QXGame::kFrameRateCap;
        if (mWarmUpFramesLeft > 0)
        {
            if (--mWarmUpFramesLeft == 0)
            {
                gFramesMeasured = 0;
            }
            return OSStandInPump();
        }
        mDone = !OSStandInPump() || !mState.KeepRunning();
        if (mDone)
        {
            stopCountingInstructions();
            return false;
        }
        if (gFramesMeasured++ == 0)
        {
            gGameCpuAtStart = GXStandInGameThreadCpuNanos();
            gWorkersCpuAtStart = GXStandInDrawingWorkersCpuNanos();
            startCountingInstructions();
        }
        return true;
    }
    // The benchmark had all the frames it wanted.
    bool isDone() const { return mDone; }
    unsigned int getCurrentTime() const override { return mStart + mSkew; }

private:
    benchmark::State& mState;
    unsigned int const mStart;
    unsigned int mSkew = 0;
    int mWarmUpFramesLeft = kWarmUpFrames;
    bool mDone = false;
};

void BM_GameFrame(benchmark::State& state)
{
    SteppingSAL sal(state);
    SAL::setInstance(&sal);
    {
        SALReportWriter reportWriter(sal);
        QXStartupArgs startupArgs;
        startupArgs.parseStartupArgs(ZKString::kEmpty);
        QXFactoryFactoryWii factoryFactory;
        QXServiceFactory serviceFactory;
        QXServiceLayer services(startupArgs, reportWriter, factoryFactory, serviceFactory);
        if (services.createAndRunGame() != 0)
        {
            state.SkipWithError("the sample disc's start-up content could not be read");
        }
        else if (!sal.isDone())
        {
            state.SkipWithError("the game ended before the benchmark did");
        }
        else
        {
            auto perFrame = [&](u64 nanos)
            { return static_cast<double>(nanos) / 1e6 / static_cast<double>(std::max(gFramesMeasured, 1ul)); };
            state.counters["game_ms"] = perFrame(GXStandInGameThreadCpuNanos() - gGameCpuAtStart);
            state.counters["workers_ms"] = perFrame(GXStandInDrawingWorkersCpuNanos() - gWorkersCpuAtStart);
        }
    }
    SAL::setInstance(nullptr);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    setUpProgramBench();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("frames measured: %lu\n", gFramesMeasured);
    return 0;
}
