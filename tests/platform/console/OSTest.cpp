/*
 * Exercises the threading, clock, exit and sleep calls of OS.h. The mutex tests count entries in
 * plain variables that the mutex alone protects, so a lost update or an overlap shows up in the
 * totals after the threads are joined. The clock tests switch between the host's time and a
 * stepped clock that moves at OSStandInPump. Clock step, exit handler and sleep handler outlive
 * the call that sets them, so the tests that set them put them back before they end.
 */
#include "console/OS.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

namespace
{
TEST(OSTest, MutexIsReentrantAndExcludesOtherThreads)
{
    OSMutex mutex;
    OSInitMutex(&mutex);
    OSLockMutex(&mutex);
    // Two locks by one thread need two unlocks; the single unlock further down leaves a depth of
    // one, and the other thread must still wait.
    OSLockMutex(&mutex);
    std::atomic<bool> entered{false};
    std::thread other(
        [&]
        {
            OSLockMutex(&mutex);
            entered = true;
            OSUnlockMutex(&mutex);
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    OSUnlockMutex(&mutex);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(entered.load());
    OSUnlockMutex(&mutex);
    other.join();
    EXPECT_TRUE(entered.load());
}

// The creating thread enters without atomic operations; the others must still never overlap it.
TEST(OSTest, MutexLosesNoUpdateWhenTheCreatorAndOtherThreadsContend)
{
    OSMutex mutex;
    OSInitMutex(&mutex);
    constexpr int kRounds = 20000;
    long counter = 0;
    auto work = [&]
    {
        for (int i = 0; i < kRounds; ++i)
        {
            OSLockMutex(&mutex);
            OSLockMutex(&mutex);
            // A plain long, so the mutex is the sole thing that orders these updates; two threads
            // inside at once could both read 5 and both store 6.
            counter = counter + 1;
            OSUnlockMutex(&mutex);
            OSUnlockMutex(&mutex);
        }
    };
    std::thread first(work);
    std::thread second(work);
    work();
    first.join();
    second.join();
    EXPECT_EQ(counter, 3L * kRounds);
}

// Exclusion, not only the total: each entry checks that nobody else is inside, and stays a while
// so that an overlap shows. Every thread steps out now and then, so the favoured thread and the
// others take turns through each other's contended ways; the other threads come and go in waves,
// so new threads take over the records of finished ones; each thread nests to a depth of its own.
TEST(OSTest, MutexLetsOneThreadInAtATimeWhateverTheNestingAndThreadTurnover)
{
    OSMutex mutex;
    OSInitMutex(&mutex);
    constexpr int kWaves = 4;
    constexpr int kThreadsPerWave = 2;
    constexpr int kRounds = 800;
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    long counter = 0;
    auto work = [&](int depth)
    {
        for (int i = 0; i < kRounds; ++i)
        {
            for (int d = 0; d < depth; ++d)
            {
                OSLockMutex(&mutex);
            }
            if (inside.fetch_add(1) != 0)
            {
                overlaps.fetch_add(1);
            }
            // Adds 32 per entry when the thread is alone and stops early when it is not, so an
            // overlap can lower the total as well as being counted.
            for (int spin = 0; spin < 32 && inside.load() == 1; ++spin)
            {
                counter = counter + 1;
            }
            inside.fetch_sub(1);
            for (int d = 0; d < depth; ++d)
            {
                OSUnlockMutex(&mutex);
            }
            if (i % 4 == 0)
            {
                std::this_thread::yield();
            }
        }
    };
    for (int wave = 0; wave < kWaves; ++wave)
    {
        std::thread others[kThreadsPerWave];
        for (int t = 0; t < kThreadsPerWave; ++t)
        {
            // Depths run from 1 to 3 and shift with the wave: in wave 1 the two threads nest 2 and
            // 3 deep while the creator nests 2.
            others[t] = std::thread(work, 1 + (wave + t) % 3);
        }
        work(1 + wave % 3);
        for (std::thread& other : others)
        {
            other.join();
        }
    }
    EXPECT_EQ(overlaps.load(), 0);
    // 32 * 4 waves * 3 threads * 800 rounds = 307200.
    EXPECT_EQ(counter, 32L * kWaves * (kThreadsPerWave + 1) * kRounds);
}

// The memory manager's way in: the creating thread tries the call-free entry first and falls back
// to the usual lock; a failed try must leave the mutex as it found it.
TEST(OSTest, TheCreatorsTryEntrySucceedsOnlyAtAFreeMutexAndNeverOverlapsOthers)
{
    OSMutex mutex;
    OSInitMutex(&mutex);
    ASSERT_TRUE(OSStandInTryLockMutexFavoured(&mutex));
    EXPECT_FALSE(OSStandInTryLockMutexFavoured(&mutex)) << "only a first entry";
    bool otherTried = true;
    // Joined within the statement, so the result can be read without an atomic; it starts true, so
    // a try that never ran would fail the check.
    std::thread([&] { otherTried = OSStandInTryLockMutexFavoured(&mutex); }).join();
    EXPECT_FALSE(otherTried) << "only the creating thread";
    OSStandInUnlockMutexFavoured(&mutex);

    // 1 says the holder has the mutex, 2 says the creator has made its try. The holder must not
    // let go before 2, or the try could find the mutex free and succeed.
    std::atomic<int> stage{0};
    std::thread holder(
        [&]
        {
            OSLockMutex(&mutex);
            stage = 1;
            while (stage.load() != 2)
            {
                std::this_thread::yield();
            }
            OSUnlockMutex(&mutex);
        });
    while (stage.load() != 1)
    {
        std::this_thread::yield();
    }
    EXPECT_FALSE(OSStandInTryLockMutexFavoured(&mutex)) << "another thread holds it";
    stage = 2;
    holder.join();
    ASSERT_TRUE(OSStandInTryLockMutexFavoured(&mutex)) << "the failed try left nothing behind";
    OSStandInUnlockMutexFavoured(&mutex);

    constexpr int kRounds = 20000;
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    long counter = 0;
    auto count = [&]
    {
        if (inside.fetch_add(1) != 0)
        {
            overlaps.fetch_add(1);
        }
        counter = counter + 1;
        inside.fetch_sub(1);
    };
    auto other = [&]
    {
        for (int i = 0; i < kRounds; ++i)
        {
            OSLockMutex(&mutex);
            count();
            OSUnlockMutex(&mutex);
        }
    };
    std::thread first(other);
    std::thread second(other);
    for (int i = 0; i < kRounds; ++i)
    {
        // Each round counts once by one way or the other, so the total is fixed at 3 * 20000
        // however often the try fails. Each entry is left by the unlock that belongs to it.
        if (OSStandInTryLockMutexFavoured(&mutex))
        {
            count();
            OSStandInUnlockMutexFavoured(&mutex);
        }
        else
        {
            OSLockMutex(&mutex);
            count();
            OSUnlockMutex(&mutex);
        }
    }
    first.join();
    second.join();
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(counter, 3L * kRounds);
}

TEST(OSTest, ThreadIdentityIsPerThread)
{
    OSThread* mine = OSGetCurrentThread();
    EXPECT_EQ(mine, OSGetCurrentThread());
    OSThread* theirs = nullptr;
    std::thread([&] { theirs = OSGetCurrentThread(); }).join();
    EXPECT_NE(mine, theirs);
}

TEST(OSTest, TimeAdvancesInTicksAndMatchesTheCalendar)
{
    OSTime const first = OSGetTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    OSTime const second = OSGetTime();
    // OS_TIMER_CLOCK is the number of ticks in a second, so a hundredth is the 10 ms slept. A
    // sleep may run longer, hence a lower bound alone.
    EXPECT_GE(second - first, static_cast<OSTime>(OS_TIMER_CLOCK / 100));

    OSCalendarTime calendar{};
    OSTicksToCalendarTime(second, &calendar);
    time_t now = time(nullptr);
    tm local{};
    // The calendar is in local time; its year is the full year while tm_year counts from 1900, and
    // both count months from 0.
    localtime_r(&now, &local);
    EXPECT_EQ(calendar.year, local.tm_year + 1900);
    EXPECT_EQ(calendar.mon, local.tm_mon);
    EXPECT_EQ(calendar.mday, local.tm_mday);
}

TEST(OSTest, ASteppedClockMovesOnlyAtThePumpAndByExactlyItsStep)
{
    char const* const args[] = {"zoo", "--clock-step", "33"};
    ASSERT_TRUE(OSStandInReadCommandLine(3, args));
    OSTime const start = OSGetTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(OSGetTime(), start) << "stands still between pumps";
    for (int turn = 1; turn <= 3; ++turn)
    {
        // The difference is taken from the start and not from the last pump: after three turns it
        // is 99 ms, still within one tick, so rounding must not add up.
        OSStandInPump();
        // Within the one tick that rounding nanoseconds to ticks may take.
        EXPECT_NEAR(static_cast<double>(OSGetTime() - start), OS_TIMER_CLOCK / 1000.0 * 33 * turn, 1.0);
    }
    // A replay starts at the same moment in every run, and again when read again.
    OSCalendarTime calendar{};
    OSTicksToCalendarTime(start, &calendar);
    // Months count from 0, so 5 is June.
    EXPECT_EQ(std::vector<int>({calendar.year, calendar.mon, calendar.mday, calendar.hour, calendar.min,
                                calendar.sec, calendar.msec}),
              std::vector<int>({2009, 5, 1, 12, 0, 0, 0}));
    ASSERT_TRUE(OSStandInReadCommandLine(3, args));
    EXPECT_EQ(OSGetTime(), start);
    // Step 0 lets the clock run freely again; without it later tests in this process would find it
    // standing still.
    OSStandInSetClockStep(0);
    OSTime const free = OSGetTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GT(OSGetTime(), free);

    char const* const zero[] = {"zoo", "--clock-step", "0"};
    EXPECT_FALSE(OSStandInReadCommandLine(3, zero));
}

// A test's stepped clock starts where a replay does, whenever the process started, so the game's
// seed from the clock repeats in every in-process run; the free clock reads the host's time again.
TEST(OSTest, AReplayClockStartedInProcessReadsTheReplayDateEveryTime)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    OSStandInStartReplayClock(33);
    OSTime const start = OSGetTime();
    OSCalendarTime calendar{};
    OSTicksToCalendarTime(start, &calendar);
    EXPECT_EQ(std::vector<int>({calendar.year, calendar.mon, calendar.mday, calendar.hour, calendar.min}),
              std::vector<int>({2009, 5, 1, 12, 0}));
    OSStandInPump();
    EXPECT_NEAR(static_cast<double>(OSGetTime() - start), OS_TIMER_CLOCK / 1000.0 * 33, 1.0);
    OSStandInSetClockStep(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The clock was pumped once and then set free; neither may show in the restarted time.
    OSStandInStartReplayClock(33);
    EXPECT_EQ(OSGetTime(), start);
    OSStandInSetClockStep(0);
    OSTicksToCalendarTime(OSGetTime(), &calendar);
    EXPECT_GT(calendar.year, 2009);
}

TEST(OSTest, CalendarOfTheEpochIsTheFirstOf2000)
{
    OSCalendarTime calendar{};
    // One day of 86400 seconds plus half a second after tick 0, which is the start of 2000-01-01:
    // hence the 2nd and 500 ms.
    OSTicksToCalendarTime(static_cast<OSTime>(OS_TIMER_CLOCK) * 86400 + OS_TIMER_CLOCK / 2, &calendar);
    EXPECT_EQ(calendar.year, 2000);
    EXPECT_EQ(calendar.mon, 0);
    EXPECT_EQ(calendar.mday, 2);
    EXPECT_EQ(calendar.wday, 0); // 2000-01-02 was a Sunday
    EXPECT_EQ(calendar.msec, 500);
}

int gLastExit = -1;

TEST(OSTest, EndingTheProgramUsesItsExitCode)
{
    // With a handler set the exit calls return here, so one test can go through several of them.
    OSStandInSetExitHandler([](int code) { gLastExit = code; });
    OSReturnToMenu();
    EXPECT_EQ(gLastExit, kOSExitReturnToMenu);
    OSRestart(0);
    EXPECT_EQ(gLastExit, kOSExitRestart);
    OSShutdownSystem();
    EXPECT_EQ(gLastExit, kOSExitShutdown);
    OSStandInSetExitHandler(nullptr);

    // EXPECT_EXIT runs the call in a child process, which may really end. The handler must be gone
    // by then, or the call would return.
    EXPECT_EXIT(OSReturnToMenu(), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(OSFatal("disc drive broken"), ::testing::ExitedWithCode(kOSExitFatal), "disc drive broken");
}
} // namespace

namespace
{
OSTime gSleptTicks = 0;

TEST(OSTest, SleepWaitsItsTicksOrGoesToTheHandler)
{
    OSTime const before = OSGetTime();
    OSSleepTicks(OS_TIMER_CLOCK / 100);
    EXPECT_GE(OSGetTime() - before, static_cast<OSTime>(OS_TIMER_CLOCK / 100));

    OSStandInSetSleepHandler([](OSTime ticks) { gSleptTicks += ticks; });
    OSSleepTicks(250);
    OSSleepTicks(250);
    // Setting a handler gives back the previous one, so a non-null result shows that it was in
    // place.
    EXPECT_NE(OSStandInSetSleepHandler(nullptr), nullptr);
    EXPECT_EQ(gSleptTicks, 500);
}
} // namespace
