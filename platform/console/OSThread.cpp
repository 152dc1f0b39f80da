#include "console/OS.h"

#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

// Thread identity and mutexes.
//
// The favoured thread and the others exclude each other Dekker-style: each side announces itself,
// then looks at the other side's flag. The favoured side orders its store before its load only
// against the compiler; the other side's process-wide barrier orders it on the processor, since it
// runs a full barrier on every thread of the process that is running at the time.
namespace
{
std::atomic<u32> gNextThreadId{1};

bool processBarrierAvailable()
{
    static bool const available =
        syscall(__NR_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
    return available;
}

// A forked child starts unregistered: it registers again, and without a barrier it cannot go on.
void processBarrier()
{
    if (syscall(__NR_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) == 0)
    {
        return;
    }
    if (syscall(__NR_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) != 0 ||
        syscall(__NR_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) != 0)
    {
        OSPanic(__FILE__, __LINE__, "The process-wide memory barrier that the mutexes rely on failed.");
    }
}

// The other threads among themselves.
void lockShared(OSMutex* mutex)
{
    u32 seen = 0;
    if (mutex->state.compare_exchange_strong(seen, 1, std::memory_order_acquire))
    {
        return;
    }
    if (seen != 2)
    {
        seen = mutex->state.exchange(2, std::memory_order_acquire);
    }
    while (seen != 0)
    {
        mutex->state.wait(2, std::memory_order_relaxed);
        seen = mutex->state.exchange(2, std::memory_order_acquire);
    }
}

void unlockShared(OSMutex* mutex)
{
    if (mutex->state.exchange(0, std::memory_order_release) == 2)
    {
        mutex->state.notify_one();
    }
}

// The favoured thread leaves with a plain store, so a waiting thread polls; it backs off from
// spinning to sleeping, as the favoured thread may hold the mutex for long.
void lockOther(OSMutex* mutex)
{
    lockShared(mutex);
    if (mutex->favoured == nullptr)
    {
        return;
    }
    mutex->othersIn.store(1, std::memory_order_relaxed);
    processBarrier();
    for (unsigned tries = 0; mutex->favouredIn.load(std::memory_order_acquire) != 0; ++tries)
    {
        if (tries < 64)
        {
            std::this_thread::yield();
        }
        else
        {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }
}

// The favoured thread may be about to sleep on the flag: the notification must not look for
// sleepers before the cleared flag is visible, so the store is a full barrier.
void unlockOther(OSMutex* mutex)
{
    if (mutex->favoured != nullptr)
    {
        mutex->othersIn.store(0, std::memory_order_seq_cst);
        mutex->othersIn.notify_all();
    }
    unlockShared(mutex);
}
} // namespace

thread_local constinit OSThread tOSCurrentThread{0};

OSThread* OSGetCurrentThread()
{
    if (tOSCurrentThread.id == 0)
    {
        tOSCurrentThread.id = gNextThreadId.fetch_add(1);
    }
    return &tOSCurrentThread;
}

void OSInitMutex(OSMutex* mutex)
{
    mutex->state.store(0);
    mutex->owner.store(nullptr);
    mutex->count = 0;
    mutex->favoured = processBarrierAvailable() ? OSGetCurrentThread() : nullptr;
    mutex->favouredIn.store(0);
    mutex->othersIn.store(0);
}

// Another thread holds the mutex or is entering: the favoured thread steps back until it is done.
void OSLockMutexFavouredContended(OSMutex* mutex)
{
    do
    {
        mutex->favouredIn.store(0, std::memory_order_release);
        mutex->othersIn.wait(1, std::memory_order_acquire);
    } while (!OSMutexFavouredMayEnter(mutex));
}

void OSLockMutexOther(OSMutex* mutex, OSThread* self)
{
    lockOther(mutex);
    mutex->owner.store(self, std::memory_order_relaxed);
    mutex->count = 1;
}

void OSUnlockMutexOther(OSMutex* mutex)
{
    mutex->owner.store(nullptr, std::memory_order_relaxed);
    unlockOther(mutex);
}
