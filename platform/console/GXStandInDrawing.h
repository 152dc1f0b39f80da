#pragma once
// Stand-in controls of the graphics stand-in's drawing workers (see docs/gx-drawing-workers.md).
#include "console/Types.h"

// Drawing workers: 0 draws on the game thread. Setting them finishes what was recorded first.
constexpr u32 kGXMaxDrawingThreads = 64;
void GXStandInSetDrawingThreads(u32 count);
u32 GXStandInDrawingThreads();
// CPU time in nanoseconds the drawing workers and the thread that started the stand-in have spent.
u64 GXStandInDrawingWorkersCpuNanos();
u64 GXStandInGameThreadCpuNanos();
// Blocks the drawing record, the workers and their rasterisers have taken from the host so far.
u64 GXStandInDrawingAllocations();
// Makes the next draw a worker takes fail as a refused allocation would (for tests).
void GXStandInInjectDrawingFault();
// Finishes the drawing and stops the workers; with frames shown, reports the CPU time a frame of
// the game thread and of the drawing workers. The program calls it once as it ends.
void GXStandInShutdown();
