// The program's game thread on the exhibit with 1, 3, 5 and 20 animals side by side: the service
// layer built as main builds it over the baked sample disc, slot 0 chosen from the main menu as a
// click would, and a new game started from the strong-hoofed animal alone, from the sample disc's
// starting instances (its three animals: the strong-hoofed one, the penguin in and around the pond
// and the monkey up and down the tree) or from the crowded exhibit's (five or twenty strong-hoofed
// animals over the same lawn). The intro, the load and the opening flight are stepped first,
// untimed; then a fixed run of frames is measured on a clock that moves a whole frame at every pump.
// "game_ms" is the game thread's CPU time a frame (the target with twenty animals is under 4 ms on
// two pinned cores); "game_ms_per_animal" the same divided by the animals. Each heap's peak over
// the whole case, from start-up to teardown, is "<heap>_peak_pct" of its size ("General2" is MEM2's
// main heap, whose target is under 75 % with twenty animals), counted from the console heap's
// fewest free bytes, as the program's ZK_MEMORY_REPORT file counts them for a whole run.
//
// The cost by subsystem (AI, behaviour graph and animation, character proxies, physics step,
// skinning, entity transforms) comes from callgrind, over the measured frames only:
//   valgrind --tool=callgrind --instr-atstart=no
//       build/release/bench/crowded_exhibit_bench --benchmark_filter=animals:20   (one line)
//   callgrind_annotate --inclusive=yes callgrind.out.<pid> | head -60
// The total "Ir" divided by the frames measured (printed last) is the instructions of one frame.
#include "ProgramBenchSetUp.h"
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/MemAllocatorWii.h"
#include "core/platform/SALReportWriter.h"
#include "core/platform/SALWii.h"
#include "core/string/ZKString.h"
#include "game/app/QXFactoryFactoryWii.h"
#include "game/app/QXGame.h"
#include "game/app/QXServiceFactory.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/QXStartupArgs.h"
#include "game/app/SlotZeroChoice.h"
#include "game/setting/QXInstanceDataManager.h"
#include "game/setting/QXSettingManager.h"

#include "console/GXStandInDrawing.h"
#include "console/MEM.h"
#include "console/OS.h"

#include <benchmark/benchmark.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

#include <cstdio>
#include <string>

namespace
{
// The intro, the main menu, the exhibit's load and its two-second opening flight.
constexpr int kWarmUpFrames = 450;
constexpr int kMeasuredFrames = 600;

unsigned long gFramesMeasured = 0;

// The console's system layer, with its pump handing each measured turn of the loop to the
// benchmark; its clock moves exactly one frame at each pump, so every run shows the same frames
// whatever the speed of the machine (or callgrind).
class CrowdSteppingSAL : public SALWii
{
public:
    explicit CrowdSteppingSAL(benchmark::State& state) : mState(state), mStart(SALWii::getCurrentTime()) {}

    bool update() override
    {
        mSkew += QXGame::kFrameRateCap;
        if (mWarmUpFramesLeft > 0)
        {
            --mWarmUpFramesLeft;
            return OSStandInPump();
        }
        mDone = !OSStandInPump() || !mState.KeepRunning();
        if (mDone)
        {
#ifdef CALLGRIND_ZERO_STATS
            CALLGRIND_STOP_INSTRUMENTATION;
#endif
            mGameNanos = GXStandInGameThreadCpuNanos() - mGameNanos;
            return false;
        }
        if (mFrames++ == 0)
        {
            mGameNanos = GXStandInGameThreadCpuNanos();
#ifdef CALLGRIND_ZERO_STATS
            CALLGRIND_START_INSTRUMENTATION;
            CALLGRIND_ZERO_STATS;
#endif
        }
        return true;
    }
    bool isDone() const { return mDone; }
    unsigned int getCurrentTime() const override { return mStart + mSkew; }
    unsigned long frames() const { return mFrames > 0 ? mFrames - 1 : 0; }
    u64 gameNanos() const { return mGameNanos; }

private:
    benchmark::State& mState;
    unsigned int const mStart;
    unsigned int mSkew = 0;
    int mWarmUpFramesLeft = kWarmUpFrames;
    unsigned long mFrames = 0;
    u64 mGameNanos = 0;
    bool mDone = false;
};

MemAllocatorWii& consoleAllocator()
{
    return *static_cast<MemAllocatorWii*>(IZKMemoryManager::getInstance()->getMemoryAllocator());
}

// Each heap's peak since this call is counted afresh.
void markHeapPeaks()
{
    for (int heap = 0; heap < MemAllocatorWii::kNumHeaps; ++heap)
    {
        MEMStandInMarkLowestFreeSizeForExpHeap(consoleAllocator().getHeap(heap).heap);
    }
}

// Each heap's peak since the mark, as a share of its size.
void countHeapPeaks(benchmark::State& state)
{
    for (int index = 0; index < MemAllocatorWii::kNumHeaps; ++index)
    {
        MemAllocatorWii::MemHeap const& heap = consoleAllocator().getHeap(index);
        double const peak = heap.poolSize - MEMStandInGetLowestFreeSizeForExpHeap(heap.heap);
        state.counters[std::string(heap.name) + "_peak_pct"] = 100.0 * peak / heap.poolSize;
    }
}

char16_t const* startingInstancesFor(long animals)
{
    switch (animals)
    {
    case 3:
        return u"Config/Game/GameStartingInstancesConfig.xml";
    case 5:
        return u"Config/Game/CrowdedExhibitFiveStartingInstances.xml";
    case 20:
        return u"Config/Game/CrowdedExhibitStartingInstances.xml";
    default:
        return u"Config/Game/LoneAnimalStartingInstances.xml";
    }
}

void BM_CrowdedExhibit(benchmark::State& state)
{
    markHeapPeaks();
    CrowdSteppingSAL sal(state);
    SAL::setInstance(&sal);
    {
        SALReportWriter reportWriter(sal);
        QXStartupArgs startupArgs;
        startupArgs.parseStartupArgs(ZKString::kEmpty);
        QXFactoryFactoryWii factoryFactory;
        QXServiceFactory serviceFactory;
        QXServiceLayer services(startupArgs, reportWriter, factoryFactory, serviceFactory);
        services.getSettingManager().getInstanceDataManager().setStartingInstancesFile(
            startingInstancesFor(state.range(0)));
        SlotZeroChooser const chooser(services.getMessageHandler());
        // Every case reports the same counters, a failed one zeros.
        double gameMs = 0.0;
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
            gFramesMeasured = sal.frames();
            gameMs = static_cast<double>(sal.gameNanos()) / 1e6 / static_cast<double>(sal.frames());
        }
        state.counters["game_ms"] = gameMs;
        state.counters["game_ms_per_animal"] = gameMs / static_cast<double>(state.range(0));
    }
    SAL::setInstance(nullptr);
    countHeapPeaks(state);
}
BENCHMARK(BM_CrowdedExhibit)
    ->Unit(benchmark::kMillisecond)
    ->ArgName("animals")
    ->Arg(1)
    ->Arg(3)
    ->Arg(5)
    ->Arg(20)
    ->Iterations(kMeasuredFrames);
} // namespace

int main(int argc, char** argv)
{
    setUpProgramBench();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("frames measured: %lu\n", gFramesMeasured);
    OSStandInWriteMemoryReport();
    return 0;
}
