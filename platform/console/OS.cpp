/*
 * Provides the console's system services on Linux: two memory arenas, the clock, reports, fatal
 * stops, the ways of leaving the program and the per-frame pump. OSInit installs the signal
 * handlers, reserves the arenas and fixes the time base; the arenas and the time base are also set
 * up on first use. OSStandInPump ties the rest together: once per frame it moves the stepped clock
 * on, plays the input script and tells the game's loop whether to continue. Leaving by menu,
 * restart, shutdown or fatal error goes through endProgram, which a test can intercept with an
 * exit handler.
 */
#include "console/OS.h"
#include "console/GXStandInDrawing.h"
#include "console/InputScript.h"
#include "console/MEM.h"

#include "console/StandInTrace.h"
#include "console/VI.h"

#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

namespace
{
constexpr s64 kSecondsFrom1970To2000 = 946684800;
constexpr s64 kNanosPerSecond = 1000000000;

struct Arena
{
    u8* lo = nullptr;
    u32 size = 0;
};

u32 gMem1Size = kOSDefaultMEM1ArenaSize;
u32 gMem2Size = kOSDefaultMEM2ArenaSize;
Arena gMem1;
Arena gMem2;
std::once_flag gArenasOnce;

// Each arena getter calls this, so the arenas appear on first use even before OSInit, and
// call_once keeps two threads from reserving them twice. From then on the sizes are fixed.
void createArenas()
{
    std::call_once(gArenasOnce,
                   []
                   {
                       gMem1 = {static_cast<u8*>(std::aligned_alloc(64, gMem1Size)), gMem1Size};
                       gMem2 = {static_cast<u8*>(std::aligned_alloc(64, gMem2Size)), gMem2Size};
                       if (gMem1.lo == nullptr || gMem2.lo == nullptr)
                       {
                           OSFatal("The memory arenas could not be reserved.");
                       }
                   });
}

s64 monotonicNanos()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<s64>(ts.tv_sec) * kNanosPerSecond + ts.tv_nsec;
}

// Local wall-clock time at the first reading, as nanoseconds since 2000-01-01, plus the monotonic
// reading taken with it: later readings advance monotonically from there.
struct TimeBase
{
    s64 wallNanosSince2000;
    s64 monotonicStart;
};

TimeBase const& timeBase()
{
    // A function-local static is initialised once, even with several threads, so later callers
    // share the same pair of readings.
    static TimeBase const base = []
    {
        timespec wall{};
        clock_gettime(CLOCK_REALTIME, &wall);
        tm local{};
        time_t seconds = wall.tv_sec;
        localtime_r(&seconds, &local);
        // Adding the zone offset makes the count hold local time: at 2000-01-01 00:00 UTC in a
        // zone one hour ahead, 946684800 + 3600 - 946684800 gives 3600, which reads as 01:00. The
        // offset is taken once, so a daylight-saving change during the run doesn't show.
        s64 const localSeconds = static_cast<s64>(wall.tv_sec) + local.tm_gmtoff - kSecondsFrom1970To2000;
        return TimeBase{localSeconds * kNanosPerSecond + wall.tv_nsec, monotonicNanos()};
    }();
    return base;
}

OSResetCallback gResetCallback = nullptr;
OSPowerCallback gPowerCallback = nullptr;
std::atomic<OSStandInExitHandler> gExitHandler{nullptr};
std::atomic<OSStandInSleepHandler> gSleepHandler{nullptr};
// While the step is not 0, the clock reads the stepped time (since the time base) instead of the
// monotonic clock, and each pump moves it on by the step.
std::atomic<s64> gClockStepNanos{0};
std::atomic<s64> gSteppedNanos{0};
// A session replayed with a step from the command line reads the same clock in every run: from noon
// of 2009-06-01 on by its steps alone, so whatever the game takes from the clock at start (its random
// seed, dates) repeats from run to run.
constexpr s64 kReplayStartNanosSince2000 = (3439LL * 86400 + 12 * 3600) * 1000000000LL;
std::atomic<bool> gReplayClock{false};

// The host's debug output: every line to standard error, and appended to the file ZK_LOG names.
void writeReportToHost(char const* text)
{
    // Opened at the first report and kept for the rest of the run; if it can't be opened, reports
    // go to standard error alone.
    static std::FILE* const log = []
    {
        char const* const path = std::getenv("ZK_LOG");
        return path != nullptr && *path != 0 ? std::fopen(path, "a") : nullptr;
    }();
    std::size_t const length = std::strlen(text);
    // Adds a line end only where the text lacks one, so an empty report still prints an empty
    // line.
    char const* const end = length == 0 || text[length - 1] != '\n' ? "\n" : "";
    std::fprintf(stderr, "%s%s", text, end);
    if (log != nullptr)
    {
        std::fprintf(log, "%s%s", text, end);
        // Flushed after each report so that the log is complete up to the last one if the program
        // dies.
        std::fflush(log);
    }
}

std::atomic<OSStandInReportHandler> gReportHandler{&writeReportToHost};

volatile std::sig_atomic_t gTerminationRequested = 0;
std::atomic<u32> gFramesLeft{0};
constexpr u32 kOSStandInFramesDrawnForScreenshot = 3;
std::atomic<bool> gFrameLimited{false};
// Frames pumped so far: the frame numbers of input scripts.
std::atomic<u32> gFramesPumped{0};

// Only sets a flag, since little else is allowed inside a signal handler. The next OSStandInPump
// sees it and returns false, so the program ends through its normal loop.
void onTerminationSignal(int)
{
    gTerminationRequested = 1;
}

void installTerminationHandlers()
{
    struct sigaction action
    {
    };
    action.sa_handler = &onTerminationSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// The heaps' peaks, to the file named by ZK_MEMORY_REPORT, when it is set.
void writeMemoryReport()
{
    char const* const path = std::getenv("ZK_MEMORY_REPORT");
    if (path == nullptr || *path == 0)
    {
        return;
    }
    if (std::FILE* out = std::fopen(path, "w"))
    {
        MEMStandInWriteReport(out);
        std::fclose(out);
    }
    else
    {
        std::fprintf(stderr, "Cannot write the memory report to %s\n", path);
    }
}

// The memory report comes first, while the heaps are as the game left them; then graphics and
// video are shut down. With an exit handler set, this returns whenever the handler does, and so do
// OSFatal, OSRestart and the other callers: code after them can run.
void endProgram(int exitCode)
{
    writeMemoryReport();
    GXStandInShutdown();
    VIStandInShutdown();
    std::fflush(stdout);
    std::fflush(stderr);
    if (OSStandInExitHandler handler = gExitHandler.load())
    {
        handler(exitCode);
        return;
    }
    std::exit(exitCode);
}
} // namespace

OSTime OSGetTime()
{
    TimeBase const& base = timeBase();
    bool const stepped = gClockStepNanos.load() != 0;
    s64 const passed = stepped ? gSteppedNanos.load() : monotonicNanos() - base.monotonicStart;
    // The fixed replay date counts only while the clock is stepped; a stepped clock without replay
    // goes on from the real start time.
    s64 const nanos = (stepped && gReplayClock.load() ? kReplayStartNanosSince2000 : base.wallNanosSince2000) + passed;
    // Whole seconds and the remainder are converted apart, because the full nanosecond count times
    // the timer rate would overflow 64 bits. For 1.5 s, seconds is 1 and rest 500000000, giving
    // one and a half times OS_TIMER_CLOCK.
    s64 const seconds = nanos / kNanosPerSecond;
    s64 const rest = nanos % kNanosPerSecond;
    return seconds * OS_TIMER_CLOCK + rest * OS_TIMER_CLOCK / kNanosPerSecond;
}

// The same clock cut to the width of OSTick, so it follows the stepped and replay clocks too.
OSTick OSGetTick()
{
    return static_cast<OSTick>(OSGetTime());
}

void OSTicksToCalendarTime(OSTime ticks, OSCalendarTime* td)
{
    s64 seconds = ticks / OS_TIMER_CLOCK;
    s64 rest = ticks % OS_TIMER_CLOCK;
    // Division rounds toward zero, so times before 2000 need a correction: -1 tick gives 0 seconds
    // and rest -1, which becomes second -1 and rest OS_TIMER_CLOCK - 1, the last tick of 1999.
    if (rest < 0)
    {
        rest += OS_TIMER_CLOCK;
        --seconds;
    }
    time_t const unixSeconds = static_cast<time_t>(seconds + kSecondsFrom1970To2000);
    tm t{};
    // The ticks already hold local time, so the UTC conversion is the right one here; localtime_r
    // would add the zone offset a second time.
    gmtime_r(&unixSeconds, &t);
    // The fraction is split in two fields: 123456 microseconds become 123 milliseconds and 456
    // microseconds. The month stays 0 to 11, while the year is made a full one.
    s64 const micros = rest * 1000000 / OS_TIMER_CLOCK;
    *td = OSCalendarTime{t.tm_sec,
                         t.tm_min,
                         t.tm_hour,
                         t.tm_mday,
                         t.tm_mon,
                         t.tm_year + 1900,
                         t.tm_wday,
                         t.tm_yday,
                         static_cast<int>(micros / 1000),
                         static_cast<int>(micros % 1000)};
}

void OSInit()
{
    OSStandInTrace("OSInit");
    installTerminationHandlers();
    createArenas();
    // Called for its side effect: it fixes the start of the clock now and not at the first time
    // query.
    timeBase();
}

void* OSGetMEM1ArenaLo()
{
    createArenas();
    return gMem1.lo;
}

// One past the last byte, so the arena's size is this minus the low end.
void* OSGetMEM1ArenaHi()
{
    createArenas();
    return gMem1.lo + gMem1.size;
}

void* OSGetMEM2ArenaLo()
{
    createArenas();
    return gMem2.lo;
}

void* OSGetMEM2ArenaHi()
{
    createArenas();
    return gMem2.lo + gMem2.size;
}

// Works only before the arenas exist, that is, before OSInit and the arena getters; afterwards it
// changes nothing and returns false.
bool OSStandInSetArenaSizes(u32 mem1, u32 mem2)
{
    if (gMem1.lo != nullptr)
    {
        return false;
    }
    gMem1Size = mem1;
    gMem2Size = mem2;
    return true;
}

// Finds the arena that holds p and returns its end, or null when p lies in neither. The end
// address itself counts as outside, and the call doesn't create the arenas.
void const* OSStandInArenaEnd(void const* p)
{
    for (Arena const* arena : {&gMem1, &gMem2})
    {
        u8 const* const byte = static_cast<u8 const*>(p);
        if (arena->lo != nullptr && byte >= arena->lo && byte < arena->lo + arena->size)
        {
            return arena->lo + arena->size;
        }
    }
    return nullptr;
}

OSResetCallback OSSetResetCallback(OSResetCallback callback)
{
    OSStandInTrace("OSSetResetCallback");
    OSResetCallback const previous = gResetCallback;
    gResetCallback = callback;
    return previous;
}

OSPowerCallback OSSetPowerCallback(OSPowerCallback callback)
{
    OSStandInTrace("OSSetPowerCallback");
    OSPowerCallback const previous = gPowerCallback;
    gPowerCallback = callback;
    return previous;
}

void OSReturnToMenu()
{
    OSStandInTrace("OSReturnToMenu");
    endProgram(kOSExitReturnToMenu);
}

void OSRestart(u32)
{
    OSStandInTrace("OSRestart");
    endProgram(kOSExitRestart);
}

void OSShutdownSystem()
{
    OSStandInTrace("OSShutdownSystem");
    endProgram(kOSExitShutdown);
}

void OSReturnToDataManager()
{
    OSStandInTrace("OSReturnToDataManager");
    endProgram(kOSExitDataManager);
}

void OSFatal(char const* message)
{
    std::fprintf(stderr, "FATAL: %s\n", message != nullptr ? message : "");
    endProgram(kOSExitFatal);
}

void OSPanic(char const* file, int line, char const* format, ...)
{
    char text[512];
    va_list args;
    // Stays an empty string when format is null; a longer message is cut to 511 characters.
    text[0] = '\0';
    va_start(args, format);
    if (format != nullptr)
    {
        std::vsnprintf(text, sizeof(text), format, args);
    }
    va_end(args);
    std::fprintf(stderr, "PANIC in %s:%d: %s\n", file != nullptr ? file : "?", line, text);
    endProgram(kOSExitFatal);
}

void OSReport(char const* format, ...)
{
    OSStandInReportHandler const handler = gReportHandler.load();
    if (handler == nullptr || format == nullptr)
    {
        return;
    }
    va_list args;
    va_start(args, format);
    // The text is formatted twice, first to measure and then to write. vsnprintf uses up its
    // argument list, so the measuring pass works on a copy.
    va_list measure;
    va_copy(measure, args);
    int const length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // A formatting error gives a negative length and is treated as 0. The string has room for its
    // terminator beyond size(), hence the + 1 in the second pass.
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    handler(text.c_str());
}

// Null puts the host writer back, so reports can't be switched off this way; silence takes a
// handler that does nothing. The previous handler is returned so that a test can restore it.
OSStandInReportHandler OSStandInSetReportHandler(OSStandInReportHandler handler)
{
    return gReportHandler.exchange(handler != nullptr ? handler : &writeReportToHost);
}

void OSStandInPressResetButton()
{
    if (gResetCallback != nullptr)
    {
        gResetCallback();
    }
}

void OSStandInPressPowerButton()
{
    if (gPowerCallback != nullptr)
    {
        gPowerCallback();
    }
}

OSStandInExitHandler OSStandInSetExitHandler(OSStandInExitHandler handler)
{
    return gExitHandler.exchange(handler);
}

void OSSleepTicks(OSTime ticks)
{
    // A handler replaces the wait altogether, so a test can count the ticks without spending the
    // time.
    if (OSStandInSleepHandler handler = gSleepHandler.load())
    {
        handler(ticks);
        return;
    }
    s64 const nanos = ticks * kNanosPerSecond / OS_TIMER_CLOCK;
    timespec const duration{static_cast<time_t>(nanos / kNanosPerSecond),
                            static_cast<long>(nanos % kNanosPerSecond)};
    // Not resumed after an interruption, so SIGINT or SIGTERM cuts the sleep short.
    nanosleep(&duration, nullptr);
}

OSStandInSleepHandler OSStandInSetSleepHandler(OSStandInSleepHandler handler)
{
    return gSleepHandler.exchange(handler);
}

namespace
{
// The positive 32-bit number after the setting at i, or 0 after a message on standard error.
u32 settingNumber(int argc, char const* const* argv, int i, char const* what)
{
    char* end = nullptr;
    unsigned long const value = i + 1 < argc ? std::strtoul(argv[i + 1], &end, 10) : 0;
    // Rejects a missing value, one without digits, trailing characters as in "12x", zero and
    // numbers beyond 32 bits. The missing value is tested first because end is still null then. As
    // zero is refused, 0 can serve as the error result.
    if (i + 1 >= argc || end == argv[i + 1] || *end != 0 || value == 0 || value > 0xFFFFFFFFul)
    {
        std::fprintf(stderr, "%s needs a positive number of %s.\n", argv[i], what);
        return 0;
    }
    return static_cast<u32>(value);
}
} // namespace

bool OSStandInReadCommandLine(int argc, char const* const* argv)
{
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--screenshot") == 0)
        {
            if (i + 1 >= argc || *argv[i + 1] == 0)
            {
                std::fprintf(stderr, "--screenshot needs a file name.\n");
                return false;
            }
            VIStandInSetScreenshotPath(argv[++i]);
            continue;
        }
        bool const input = std::strcmp(argv[i], "--input") == 0;
        if (input || std::strcmp(argv[i], "--record") == 0)
        {
            if (i + 1 >= argc || *argv[i + 1] == 0)
            {
                std::fprintf(stderr, "%s needs a file name.\n", argv[i]);
                return false;
            }
            // Loading or recording starts right here while the arguments are read; a failure ends
            // the reading with false.
            if (!(input ? InputScriptStandInLoad(argv[i + 1]) : InputScriptStandInRecord(argv[i + 1])))
            {
                return false;
            }
            // A script replays the same way however loaded the machine: one frame of the frame
            // cap per game frame, unless a step was given.
            if (input && !OSStandInClockIsStepped())
            {
                OSStandInSetClockStep(kOSStandInScriptFrameMilliseconds);
            }
            ++i;
            continue;
        }
        bool const frames = std::strcmp(argv[i], "--frames") == 0;
        // Arguments not known here are skipped without an error, which leaves them to other
        // readers of the command line.
        if (!frames && std::strcmp(argv[i], "--clock-step") != 0)
        {
            continue;
        }
        u32 const value = settingNumber(argc, argv, i, frames ? "frames" : "milliseconds");
        if (value == 0)
        {
            return false;
        }
        if (frames)
        {
            OSStandInSetFrameLimit(value);
        }
        else
        {
            OSStandInSetClockStep(value);
        }
        ++i;
    }
    // Left until all arguments are read, so "--clock-step" wins over the script's default step
    // whether it stands before or after "--input".
    if (OSStandInClockIsStepped())
    {
        OSStandInStartReplayClock(static_cast<u32>(gClockStepNanos.load() / 1000000));
    }
    return true;
}

void OSStandInStartReplayClock(u32 milliseconds)
{
    // The step has to be set first: leaving the real clock, OSStandInSetClockStep fills
    // gSteppedNanos with the time passed so far, and the store below then resets it to 0. The
    // other order would start the replay a little after noon, differently in each run.
    OSStandInSetClockStep(milliseconds);
    if (milliseconds != 0)
    {
        gSteppedNanos.store(0);
        gReplayClock.store(true);
    }
}

void OSStandInSetClockStep(u32 milliseconds)
{
    // On the change from the real clock, the stepped time starts at what has already passed, so
    // the clock doesn't jump back. A change from one step to another keeps the time reached.
    if (gClockStepNanos.load() == 0)
    {
        gSteppedNanos.store(monotonicNanos() - timeBase().monotonicStart);
    }
    gClockStepNanos.store(static_cast<s64>(milliseconds) * 1000000);
    if (milliseconds == 0)
    {
        gReplayClock.store(false);
    }
}

bool OSStandInClockIsStepped()
{
    return gClockStepNanos.load() != 0;
}

// Zero removes the limit.
void OSStandInSetFrameLimit(u32 frames)
{
    gFramesLeft.store(frames);
    gFrameLimited.store(frames != 0);
}

u32 OSStandInFramesPumped()
{
    return gFramesPumped.load();
}

// Run once per game frame; false means the loop should end, because of a signal, a closed window
// or the frame limit.
bool OSStandInPump()
{
    // Adds 0 while the clock isn't stepped, so no test is needed.
    gSteppedNanos.fetch_add(gClockStepNanos.load());
    if (InputScript* const script = InputScriptStandInPlayer())
    {
        // Played before the count goes up, so the first pump plays frame 0 of the script, and the
        // input is in place before the game's next frame reads it.
        script->playUntil(gFramesPumped.load());
    }
    gFramesPumped.fetch_add(1);
    if (gTerminationRequested != 0 || !VIStandInPumpWindow())
    {
        return false;
    }
    bool const limited = gFrameLimited.load();
    u32 const left = gFramesLeft.load();
    // The screenshot is of the last frame shown: of a run of known length, only its last frames need
    // drawing when the graphics stand-in records only.
    if (VIStandInScreenshotWanted() && (!limited || left <= kOSStandInFramesDrawnForScreenshot))
    {
        GXStandInSetRecordOnly(false);
    }
    if (!limited)
    {
        return true;
    }
    // With a limit of 3 the pumps see 3, 2 and 1 and return true, true and false. The count stops
    // at 0, so further pumps keep returning false and don't wrap around.
    if (left > 0)
    {
        gFramesLeft.store(left - 1);
    }
    return left > 1;
}
