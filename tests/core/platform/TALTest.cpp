/*
 * Exercises the critical section, the mutex and the thread id with a second real thread. In the
 * two lock tests the main thread takes the lock, starts a thread that blocks on it, and reads an
 * atomic flag after short sleeps to see that the other thread is still waiting. The lock is fully
 * released before join, which would otherwise wait for ever.
 */
#include "core/memory/IZKMemoryManager.h"
#include "core/platform/TALCriticalSection.h"
#include "core/platform/TALMutex.h"
#include "core/platform/TALThreadIdWii.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace
{
using namespace std::chrono_literals;

TEST(TALTest, CriticalSectionIsReentrantAndBlocksOtherThreadsUntilFullyLeft)
{
    TALCriticalSection* section =
        TALCriticalSection::createCriticalSection(IZKMemoryManager::getInstance()->getMemoryAllocator());
    ASSERT_NE(section, nullptr);
    section->enterCriticalSection();
    section->enterCriticalSection();
    std::atomic<bool> entered{false};
    std::thread other(
        [&]
        {
            section->enterCriticalSection();
            entered = true;
            section->leaveCriticalSection();
        });
    std::this_thread::sleep_for(20ms);
    // This undoes one of the two nested enters, so the section is still held and the flag must
    // stay false. Only the second leave lets the other thread in.
    section->leaveCriticalSection();
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(entered.load());
    section->leaveCriticalSection();
    other.join();
    EXPECT_TRUE(entered.load());
    TALCriticalSection::deleteThis(section);
    TALCriticalSection::deleteThis(nullptr);
}

TEST(TALTest, MutexAcquireWaitsWhateverTheTimeout)
{
    std::unique_ptr<TALMutex> mutex(TALMutex::createMutex());
    ASSERT_TRUE(mutex->acquire(0));
    std::atomic<bool> acquired{false};
    std::thread other(
        [&]
        {
            acquired = mutex->acquire(0);
            mutex->release();
        });
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(acquired.load());
    mutex->release();
    other.join();
    EXPECT_TRUE(acquired.load());
}

TEST(TALTest, ThreadIdsAreEqualOnlyOnTheSameThread)
{
    TALThreadIdWii here;
    TALThreadIdWii againHere;
    EXPECT_TRUE(here == againHere);
    std::unique_ptr<TALThreadIdWii> there;
    // The id is built on the new thread, and join makes the pointer safe to read for the
    // comparison that follows.
    std::thread([&] { there = std::make_unique<TALThreadIdWii>(); }).join();
    EXPECT_FALSE(here == *there);
    *there = here;
    EXPECT_TRUE(here == *there);
}
} // namespace
