#pragma once
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/MemAllocatorWii.h"
#include "core/platform/ResetShutdownHandler.h"
#include "core/platform/TALThreadIdWii.h"
#include "console/DVD.h"
#include "console/VI.h"
#include "core/platform/SALReportWriter.h"
#include "core/platform/SALWii.h"
#include "core/string/ZKString.h"
#include "game/app/QXFactoryFactoryWii.h"
#include "game/app/QXServiceFactory.h"
#include "game/app/QXStartupArgs.h"

#include <benchmark/benchmark.h>

#include <utility>

// What the program's entry does before it builds its services, for benches that run the program's
// services on the sample disc: the main heap stage, the main thread, the disc, the video and the
// reset handling.
inline void setUpProgramBench()
{
    IZKMemoryManager::getInstance()->switchStage("WiiMain");
    static TALThreadIdWii sMainThread;
    if (TALThreadId::spMainThreadId == nullptr)
    {
        TALThreadId::spMainThreadId = &sMainThread;
    }
    DVDStandInSetRoot(ZK_SAMPLE_DISC);
    DVDInit();
    VIInit();
    ResetShutdownHandler::initialize();
    ResetShutdownHandler::enableResetShutdownHandling();
}

// What a program bench builds the service layer from: the system layer (current while this lives),
// its report writer, empty start-up arguments and the console's factories.
struct ProgramBenchStart
{
    ProgramBenchStart()
    {
        SAL::setInstance(&sal);
        args.parseStartupArgs(ZKString::kEmpty);
    }
    ~ProgramBenchStart() { SAL::setInstance(nullptr); }

    SALWii sal;
    SALReportWriter writer{sal};
    QXStartupArgs args;
    QXFactoryFactoryWii factoryFactory;
    QXServiceFactory serviceFactory;
};

// Unit-heap blocks taken and expanded-heap bytes in use, so far: a frame's difference shows what it
// took from the console's heaps.
inline std::pair<unsigned long, unsigned long> programBenchMemoryNow()
{
    auto const& console =
        *static_cast<MemAllocatorWii*>(IZKMemoryManager::getInstance()->getMemoryAllocator());
    std::pair<unsigned long, unsigned long> now{0, 0};
    for (int heap = 0; heap < ZKUnitHeapWii::kNumUnitHeaps; ++heap)
    {
        now.first += console.getUnitHeaps().getUnitHeap(heap).allocationCount;
    }
    for (int heap = 0; heap < MemAllocatorWii::kNumHeaps; ++heap)
    {
        now.second -= console.getHeap(heap).getFreeMemory();
    }
    return now;
}

// Runs the benchmark's loop over one frame and counts what the frames took from the console's
// heaps: unit-heap blocks per frame and the expanded heaps' growth.
template <class Frame> void runFramesCountingHeaps(benchmark::State& state, Frame const& frame)
{
    auto const before = programBenchMemoryNow();
    long frames = 0;
    for (auto _ : state)
    {
        frame();
        ++frames;
    }
    auto const after = programBenchMemoryNow();
    state.counters["blocks_per_frame"] =
        frames > 0 ? static_cast<double>(after.first - before.first) / static_cast<double>(frames) : 0.0;
    state.counters["heap_bytes_grown"] = static_cast<double>(static_cast<long>(after.second - before.second));
}

// A program bench's whole entry: the set-up above, then the benchmarks the command line picks.
inline int runProgramBench(int argc, char** argv)
{
    setUpProgramBench();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
