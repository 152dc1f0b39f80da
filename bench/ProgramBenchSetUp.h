#pragma once
#include "core/memory/IZKMemoryManager.h"
#include "core/platform/ResetShutdownHandler.h"
#include "core/platform/TALThreadIdWii.h"
#include "console/DVD.h"
#include "console/VI.h"

#include <benchmark/benchmark.h>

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

// A program bench's whole entry: the set-up above, then the benchmarks the command line picks.
inline int runProgramBench(int argc, char** argv)
{
    setUpProgramBench();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
