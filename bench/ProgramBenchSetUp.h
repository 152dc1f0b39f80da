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

// A program bench's whole entry: the set-up above, then the benchmarks the command line picks.
inline int runProgramBench(int argc, char** argv)
{
    setUpProgramBench();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
