#pragma once
// Console operating system on Linux: arenas, recursive mutexes, thread identity, time in console
// ticks, calendar, reset/power callbacks and the ways the program ends.
#include "console/Types.h"

#include <atomic>

// ---- time ----
using OSTime = s64;
using OSTick = u32;

constexpr u32 OS_BUS_CLOCK = 243000000u;
constexpr u32 OS_TIMER_CLOCK = OS_BUS_CLOCK / 4;

// Ticks since 2000-01-01 00:00:00 local time; advances with a monotonic clock.
OSTime OSGetTime();
OSTick OSGetTick();

struct OSCalendarTime
{
    int sec;  // 0..59
    int min;  // 0..59
    int hour; // 0..23
    int mday; // 1..31
    int mon;  // 0..11
    int year; // e.g. 2026
    int wday; // 0..6, Sunday 0
    int yday; // 0..365
    int msec;
    int usec;
};
void OSTicksToCalendarTime(OSTime ticks, OSCalendarTime* td);

// Suspends the calling thread for the given ticks, or hands them to the stand-in's sleep handler.
void OSSleepTicks(OSTime ticks);

// ---- start-up and arenas ----
void OSInit();
void* OSGetMEM1ArenaLo();
void* OSGetMEM1ArenaHi();
void* OSGetMEM2ArenaLo();
void* OSGetMEM2ArenaHi();

constexpr u32 kOSDefaultMEM1ArenaSize = 24u * 1024u * 1024u;
constexpr u32 kOSDefaultMEM2ArenaSize = 64u * 1024u * 1024u;
// Stand-in setting: arena sizes used when the arenas are first touched (a tool or test may enlarge
// them). Returns false once the arenas exist.
bool OSStandInSetArenaSizes(u32 mem1, u32 mem2);
// End of the arena that holds p, or null when p lies in no arena (or none exists yet).
void const* OSStandInArenaEnd(void const* p);

// ---- threads and mutexes ----
struct OSThread
{
    u32 id; // 1 for the first thread that asked, then counting up
};
OSThread* OSGetCurrentThread();

// Re-entrant for its owner; waits without time limit. The thread that initialises a mutex (normally
// the main thread) is its favoured thread: it enters and leaves with plain loads and stores and no
// atomic read-modify-write. Another thread that wants the mutex pays for the ordering instead, with
// a process-wide memory barrier from the kernel; where the kernel has none, no thread is favoured.
struct OSMutex
{
    std::atomic<u32> state;       // among the other threads: 0 free, 1 held, 2 held with waiters
    std::atomic<OSThread*> owner; // the other thread that holds it; never the favoured thread
    s32 count;                    // that thread's depth of entries
    OSThread* favoured;
    // The favoured thread's depth of entries, and 1 while it is entering. Only it writes this.
    std::atomic<u32> favouredIn;
    std::atomic<u32> othersIn; // 1 while another thread holds the mutex or waits for the favoured one
};
void OSInitMutex(OSMutex* mutex);
// Both run around every allocation, so the uncontended ways are inline.
inline void OSLockMutex(OSMutex* mutex);
inline void OSUnlockMutex(OSMutex* mutex);

// ---- what the inline mutex functions need; use the functions above ----
// The calling thread's record (constant-initialised, so reaching it costs no call).
extern thread_local constinit OSThread tOSCurrentThread;
// The favoured thread announces itself; true when no other thread holds the mutex or waits for it.
// Its store may pass its load on the processor: the other side's process-wide barrier covers that.
inline bool OSMutexFavouredMayEnter(OSMutex* mutex)
{
    mutex->favouredIn.store(1, std::memory_order_relaxed);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    return mutex->othersIn.load(std::memory_order_acquire) == 0;
}
// The favoured thread's entry while another thread holds or wants the mutex.
void OSLockMutexFavouredContended(OSMutex* mutex);
// Another thread's first entry, and its last leave.
void OSLockMutexOther(OSMutex* mutex, OSThread* self);
void OSUnlockMutexOther(OSMutex* mutex);

// The favoured thread's first entry when no other thread holds the mutex or wants it: true when
// it entered. False, with nothing changed, for any other thread, an entry that is not the first, or
// another thread at the mutex: the caller then locks it the usual way. Lets a caller keep its
// commonest way free of calls; it leaves with OSStandInUnlockMutexFavoured.
inline bool OSStandInTryLockMutexFavoured(OSMutex* mutex)
{
    if (&tOSCurrentThread != mutex->favoured || mutex->favouredIn.load(std::memory_order_relaxed) != 0)
    {
        return false;
    }
    if (OSMutexFavouredMayEnter(mutex))
    {
        return true;
    }
    // Stepping back as a contended entry does first.
    mutex->favouredIn.store(0, std::memory_order_release);
    return false;
}

// Each thread keeps to its own side's records, chosen by who it is and never by what another thread
// wrote, so neither side can take the other's way in or out.
inline void OSLockMutex(OSMutex* mutex)
{
    OSThread* const self = &tOSCurrentThread;
    if (self == mutex->favoured)
    {
        u32 const depth = mutex->favouredIn.load(std::memory_order_relaxed);
        if (depth != 0)
        {
            mutex->favouredIn.store(depth + 1, std::memory_order_relaxed);
        }
        else if (!OSMutexFavouredMayEnter(mutex))
        {
            OSLockMutexFavouredContended(mutex);
        }
        return;
    }
    if (mutex->owner.load(std::memory_order_relaxed) == self)
    {
        ++mutex->count;
        return;
    }
    OSLockMutexOther(mutex, self);
}

// The favoured thread's leave, for a caller that knows it is that thread.
inline void OSStandInUnlockMutexFavoured(OSMutex* mutex)
{
    mutex->favouredIn.store(mutex->favouredIn.load(std::memory_order_relaxed) - 1, std::memory_order_release);
}

inline void OSUnlockMutex(OSMutex* mutex)
{
    if (&tOSCurrentThread == mutex->favoured)
    {
        OSStandInUnlockMutexFavoured(mutex);
    }
    else if (--mutex->count == 0)
    {
        OSUnlockMutexOther(mutex);
    }
}

// ---- reset, power and ending the program ----
using OSResetCallback = void (*)();
using OSPowerCallback = void (*)();
OSResetCallback OSSetResetCallback(OSResetCallback callback);
OSPowerCallback OSSetPowerCallback(OSPowerCallback callback);

// Exit codes of the process for each way the console can end the program.
constexpr int kOSExitReturnToMenu = 0;
constexpr int kOSExitFatal = 1;
constexpr int kOSExitRestart = 2;
constexpr int kOSExitShutdown = 3;
// The program left for the console's data management screen.
constexpr int kOSExitDataManager = 4;

void OSReturnToMenu();
void OSRestart(u32 resetCode);
void OSShutdownSystem();
// Leaves for the console's data management screen, where the player frees flash storage.
void OSReturnToDataManager();
void OSFatal(char const* message);
// Stops the program with the source place and message on standard error (exit code of OSFatal).
void OSPanic(char const* file, int line, char const* format, ...) __attribute__((format(printf, 3, 4)));
// Debug print: on the host each line goes to standard error and, when ZK_LOG names a file, is
// appended to it.
void OSReport(char const* format, ...) __attribute__((format(printf, 1, 2)));

// Stand-in controls: simulate the reset and power buttons (calls the installed callback), and let
// a test observe the program's end instead of the process exiting.
void OSStandInPressResetButton();
void OSStandInPressPowerButton();
using OSStandInExitHandler = void (*)(int exitCode);
// Writes the memory report (MEMStandInWriteReport) to the file ZK_MEMORY_REPORT names, when it is
// set; the program's end does so, and a harness that runs the game without ending it may call it.
void OSStandInWriteMemoryReport();
// Null restores the default, which ends the process with the exit code. Returns the previous handler.
OSStandInExitHandler OSStandInSetExitHandler(OSStandInExitHandler handler);
// Lets a test see every sleep and change the world instead of waiting. Null restores real sleeping;
// returns the previous handler.
using OSStandInSleepHandler = void (*)(OSTime ticks);
OSStandInSleepHandler OSStandInSetSleepHandler(OSStandInSleepHandler handler);
// The stand-in's own command-line settings, which the program hands over before anything else:
// "--frames N" ends the program after N turns of its system pump; "--screenshot FILE" writes the
// last shown frame to FILE as PNG when the program ends; "--clock-step MS" sets the clock step
// below. Other words are left alone. A clock stepped from the command line (a step, or an input
// script) starts at noon of 2009-06-01 in every run, so a replayed session repeats whatever the
// game takes from the clock.
// Returns false, after a message on standard error, when a setting is malformed.
bool OSStandInReadCommandLine(int argc, char const* const* argv);
// The program's system pump ends after this many more turns; 0 lifts the limit.
void OSStandInSetFrameLimit(u32 frames);
// Not 0: from now on the clock stands still except at each turn of the system pump, which moves it
// on by exactly this many milliseconds, so that a run's N-th frame shows the same moment on any
// machine. 0 (the default) reads the host's monotonic clock again.
void OSStandInSetClockStep(u32 milliseconds);
// A stepped clock, as the command line's, that starts at noon of 2009-06-01 in every run.
void OSStandInStartReplayClock(u32 milliseconds);
// True while the clock moves only at the pump: a wait for it within one frame would never end.
bool OSStandInClockIsStepped();
// One turn of the program's system pump: false once the host asked the program to end (SIGINT or
// SIGTERM, or closing the window, which stand for the console's shutdown request) or the frame
// limit is reached.
bool OSStandInPump();

// Lets a test read the debug print, formatted. Null restores the host output; returns the previous
// handler.
using OSStandInReportHandler = void (*)(char const* text);
OSStandInReportHandler OSStandInSetReportHandler(OSStandInReportHandler handler);

// ---- caches ----
// The host's caches are coherent: these keep the console's calls and do nothing.
void DCFlushRange(void* start, u32 bytes);
void DCFlushRangeNoSync(void* start, u32 bytes);
void DCStoreRange(void* start, u32 bytes);
void DCInvalidateRange(void* start, u32 bytes);
// The locked cache's transfers complete at once: LCLoadBlocks copies 32-byte blocks (0 stands for
// 128) and the queue is always empty.
void LCLoadBlocks(void* destination, void const* source, u32 blocks);
u32 LCQueueLength();
void LCQueueWait(u32 length);

// ---- ROM font ----
// The font: a sheet of cells holding the printable ASCII characters, drawn white on an I4 texture.
struct OSFontHeader
{
    u16 firstChar;
    u16 lastChar;
    u16 cellWidth;
    u16 cellHeight;
    u16 advance;
    u16 sheetFormat; // a GX texture format
    u16 sheetColumns;
    u16 sheetRows;
    u16 sheetWidth;
    u16 sheetHeight;
    u32 sheetOffset; // from the header to the sheet image
};
// Buffer size the font needs.
constexpr u32 kOSFontBufferSize = 131360;
// Writes the header and sheet into the buffer (kOSFontBufferSize bytes, 32-byte aligned).
BOOL OSInitFont(OSFontHeader* font);
// The sheet image, cell position and advance of the first character of text (unknown characters
// show as '?'); returns the text after it.
char const* OSGetFontTexture(char const* text, void** image, s32* x, s32* y, s32* width);
