// One whole frame of the real program: the service layer built as main builds it, on the baked
// sample disc, and the game loop stepping QXGame frame after frame. Each benchmark iteration is one
// turn of the loop (system pump, reset check, the game's update); the frame cap's wait is left out
// by a clock that moves a whole frame on at every pump.
//
// Instructions per frame, the yardstick for the console's budget, come from callgrind:
//   valgrind --tool=callgrind --toggle-collect='QXGame::update()' build/release/bench/frame_cost_bench
//   callgrind_annotate callgrind.out.<pid> | head -20
// The total "Ir" of the annotation, divided by the "frames stepped" this program prints last, is
// the instruction count of one QXGame::update.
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

#include "console/OS.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
unsigned long gFramesStepped = 0;

// The console's system layer, with its pump handing each turn of the loop to the benchmark. It pumps
// without the return to the menu that follows the game's shutdown, so the game can be built again.
class SteppingSAL : public SALWii
{
public:
    explicit SteppingSAL(benchmark::State& state) : mState(state) {}

    bool update() override
    {
        mSkew += QXGame::kFrameRateCap;
        mDone = !OSStandInPump() || !mState.KeepRunning();
        gFramesStepped += mDone ? 0 : 1;
        return !mDone;
    }
    // The benchmark had all the frames it wanted.
    bool isDone() const { return mDone; }
    unsigned int getCurrentTime() const override { return SALWii::getCurrentTime() + mSkew; }

private:
    benchmark::State& mState;
    unsigned int mSkew = 0;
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
    std::printf("frames stepped: %lu\n", gFramesStepped);
    return 0;
}
