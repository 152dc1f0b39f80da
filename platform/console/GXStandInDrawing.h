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
// Recording only: with drawing workers, draws are decoded, checked and recorded as always but drawn
// only once something may read their pixels (a copy into a texture, a pixel read, any wait for the
// drawing); those a display copy clears first are never drawn, so the frames shown stay as the
// frame buffer was. ZK_GX_RECORD_ONLY=1 starts the stand-in so; a window or a screenshot to write
// turns it off. Turning it off hands over what is held.
void GXStandInSetRecordOnly(bool on);
bool GXStandInRecordOnly();
// Whether the last display copy was made while draws before it were dropped.
bool GXStandInDisplayCopyUndrawn();
// Makes the next draw a worker takes fail as a refused allocation would (for tests).
void GXStandInInjectDrawingFault();
// Finishes the drawing and stops the workers; with frames shown, reports the CPU time a frame of
// the game thread and of the drawing workers. The program calls it once as it ends.
void GXStandInShutdown();
