#include "console/GXDrawQueue.h"

#include "console/GXStandInDrawing.h"
#include "console/OS.h"
#include "console/VI.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <new>

namespace
{
// Primitives recorded before they are handed over unasked, so that the workers start early.
constexpr u32 kHandOver = 32;
// First sizes of the record; each doubles while the workers are idle when a frame needs more.
constexpr std::size_t kFirstSnapshots = 64;
constexpr std::size_t kFirstCommands = 1024;
constexpr std::size_t kFirstVertices = 16384;

u64 threadCpuNanos()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<u64>(t.tv_sec) * 1000000000u + static_cast<u64>(t.tv_nsec);
}

// Copies bytes from one place to another block by block, writing only the blocks that differ: a
// snapshot slot used again mostly holds a state like the one it takes, from the frame before.
void copyChangedBlocks(void* to, void const* from, std::size_t bytes)
{
    constexpr std::size_t kBlock = 64;
    auto* const out = static_cast<unsigned char*>(to);
    auto const* const in = static_cast<unsigned char const*>(from);
    for (std::size_t at = 0; at < bytes; at += kBlock)
    {
        std::size_t const size = std::min(kBlock, bytes - at);
        if (std::memcmp(out + at, in + at, size) != 0)
        {
            std::memcpy(out + at, in + at, size);
        }
    }
}

template <typename Vector> void grow(Vector& storage, std::size_t first, std::size_t needed)
{
    storage.resize(std::max({first, storage.size() * 2, needed}));
}
} // namespace

GXDrawQueue::~GXDrawQueue()
{
    stop();
}

void GXDrawQueue::start(u32 count, u32* colors, u32* depths)
{
    stop();
    if (!mGameClockKnown)
    {
        mGameClockKnown = pthread_getcpuclockid(pthread_self(), &mGameClock) == 0;
    }
    mColors = colors;
    mDepths = depths;
    mOwner = getpid();
    if (count == 0)
    {
        return;
    }
    // At least the first sizes; a record grown before keeps its size (starting again never doubles it).
    mSnapshots.resize(std::max(mSnapshots.size(), kFirstSnapshots));
    mCommands.resize(std::max(mCommands.size(), kFirstCommands));
    mVertices.resize(std::max(mVertices.size(), kFirstVertices));
    for (u32 i = 0; i < count; ++i)
    {
        GXHostAllocator<Worker> host;
        mWorkers.emplace_back(new (host.allocate(1)) Worker());
    }
    for (u32 i = 0; i < count; ++i)
    {
        mWorkers[i]->thread = std::thread([this, i] { run(i); });
    }
}

void GXDrawQueue::stop()
{
    if (mWorkers.empty())
    {
        return;
    }
    if (getpid() != mOwner)
    {
        // A forked child (a death test) has none of the workers' threads: their handles are let go.
        for (auto& worker : mWorkers)
        {
            (void)worker.release();
        }
        mWorkers.clear();
        return;
    }
    drain();
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mWork.notify_all();
    for (auto& worker : mWorkers)
    {
        worker->thread.join();
        mStoppedCpuNanos += worker->cpuNanos;
    }
    mWorkers.clear();
    mStopping = false;
}

void GXDrawQueue::add(GXState const& state, u64 revision,
                      GXDecodedTexture const* const (&textures)[GX_MAX_TEXMAP], GXPrimitive primitive,
                      GXRecordVertex const* vertices, u32 count)
{
    makeRoom(count);
    Command& command = mCommands[mCommandCount++];
    command.snapshot = snapshotOf(state, revision);
    command.firstVertex = mVertexCount;
    command.vertexCount = count;
    command.primitive = primitive;
    command.triangles = primitive == GX_QUADS || primitive == GX_TRIANGLES || primitive == GX_TRIANGLESTRIP ||
                        primitive == GX_TRIANGLEFAN;
    command.setUp = 0;
    command.job = nullptr;
    std::copy_n(textures, GX_MAX_TEXMAP, command.textures);
    GXRecordVertex* const room = mVertices.data() + mVertexCount;
    if (vertices != room)
    {
        // Decoded elsewhere, or in place before the record was emptied (the room lies earlier now).
        std::copy_n(vertices, count, room);
    }
    mVertexCount += count;
    if (mCommandCount - mPublished >= kHandOver)
    {
        flush();
    }
}

GXRecordVertex* GXDrawQueue::vertexRoom(u32 count)
{
    makeRoom(count);
    return mVertices.data() + mVertexCount;
}

void GXDrawQueue::addJob(GXState const* state, u64 revision, Job job, void const* parameters, std::size_t bytes)
{
    if (mWorkers.empty())
    {
        job(state, parameters);
        return;
    }
    makeRoom(0);
    Command& command = mCommands[mCommandCount++];
    command.snapshot = state != nullptr ? snapshotOf(*state, revision) : UINT32_MAX;
    command.vertexCount = 0;
    command.triangles = false;
    command.setUp = 0;
    command.job = job;
    std::memcpy(command.jobParameters, parameters, bytes);
    flush(); // the workers start on what came before at once
}

u32 GXDrawQueue::snapshotOf(GXState const& state, u64 revision)
{
    // A state as it stands is kept once for the commands recorded under it; one not handed out for
    // writing since it was last compared is the last snapshot still.
    if (mSnapshotCount > 0 && revision == mSnapshotRevision)
    {
        return mSnapshotCount - 1;
    }
    mSnapshotRevision = revision;
    if (mSnapshotCount == 0 || std::memcmp(&mSnapshots[mSnapshotCount - 1].state, &state, kGXDrawnStateBytes) != 0)
    {
        copyChangedBlocks(&mSnapshots[mSnapshotCount++].state, &state, kGXDrawnStateBytes);
    }
    return mSnapshotCount - 1;
}

void GXDrawQueue::flush()
{
    if (mWorkers.empty() || mCommandCount == mPublished)
    {
        return;
    }
    {
        std::lock_guard lock(mMutex);
        mPublished = mCommandCount;
    }
    mWork.notify_all();
}

void GXDrawQueue::finish()
{
    if (mBeforeFinish != nullptr)
    {
        mBeforeFinish();
    }
    if (mCommandCount != 0)
    {
        drain();
    }
}

void GXDrawQueue::setDrawDone()
{
    flush();
    mDrawDoneEpoch = mEpoch;
    mDrawDoneCommands = mCommandCount;
}

void GXDrawQueue::waitDrawDone()
{
    if (mDrawDoneEpoch != mEpoch || mDrawDoneCommands == 0)
    {
        return; // drawn when the record was emptied
    }
    if (mDrawDoneCommands == mCommandCount)
    {
        finish();
        return;
    }
    std::unique_lock lock(mMutex);
    mIdle.wait(lock, [&] { return leastDrawn() >= mDrawDoneCommands; });
}

u64 GXDrawQueue::workerCpuNanos() const
{
    std::lock_guard lock(const_cast<std::mutex&>(mMutex));
    u64 total = mStoppedCpuNanos;
    for (auto const& worker : mWorkers)
    {
        total += worker->cpuNanos;
    }
    return total;
}

u64 GXDrawQueue::gameThreadCpuNanos() const
{
    timespec t{};
    if (!mGameClockKnown || clock_gettime(mGameClock, &t) != 0)
    {
        return 0;
    }
    return static_cast<u64>(t.tv_sec) * 1000000000u + static_cast<u64>(t.tv_nsec);
}

void GXDrawQueue::drain()
{
    flush();
    std::unique_lock lock(mMutex);
    mIdle.wait(lock, [&] { return leastDrawn() == mPublished; });
    for (auto& worker : mWorkers)
    {
        worker->arena.clear();
    }
    for (Band& band : mBands)
    {
        band.done = 0;
    }
    mJobScan = 0;
    mSetUpNext.store(0, std::memory_order_relaxed);
    mPublished = 0;
    ++mEpoch;
    mSnapshotCount = mCommandCount = mVertexCount = 0;
}

void GXDrawQueue::makeRoom(u32 vertices)
{
    bool const snapshotsFull = mSnapshotCount == mSnapshots.size();
    bool const commandsFull = mCommandCount == mCommands.size();
    bool const verticesFull = mVertexCount + static_cast<std::size_t>(vertices) > mVertices.size();
    if (!snapshotsFull && !commandsFull && !verticesFull)
    {
        return;
    }
    // A record that holds a whole frame (a draw-done mark since it was emptied) is only emptied: it
    // grows while a frame does not fit, not with every frame the game records ahead.
    bool const holdsAFrame = mDrawDoneEpoch == mEpoch && mDrawDoneCommands > 0;
    drain();
    if (holdsAFrame && vertices <= mVertices.size())
    {
        return;
    }
    if (snapshotsFull)
    {
        grow(mSnapshots, kFirstSnapshots, 0);
    }
    if (commandsFull)
    {
        grow(mCommands, kFirstCommands, 0);
    }
    if (verticesFull)
    {
        grow(mVertices, kFirstVertices, vertices);
    }
}

void GXDrawQueue::run(u32 index)
{
    Worker& worker = *mWorkers[index];
    // A band's target owns its rows alone: bands numbered modulo their count cover the frame buffer.
    GXDrawTarget target{nullptr, mColors, mDepths, nullptr, nullptr, kBandShift, kBands, 0};
    std::unique_lock lock(mMutex);
    for (;;)
    {
        u32 band = kBands;
        bool job = false;
        mWork.wait(lock, [&] { return mStopping || (job = jobReady()) || (band = bandToDraw()) != kBands; });
        if (mStopping)
        {
            return;
        }
        if (job)
        {
            runJob(lock);
            continue;
        }
        u32 const from = mBands[band].done;
        u32 const to = drawLimit();
        u32 const handedOver = mPublished;
        mBands[band].held = true;
        lock.unlock();
        target.band = band;
        try
        {
            draw(worker, target, from, to, handedOver);
        }
        catch (std::exception const& e)
        {
            fail(e.what());
        }
        catch (...)
        {
            fail("unknown exception");
        }
        u64 const cpu = threadCpuNanos();
        lock.lock();
        worker.cpuNanos = cpu;
        u32 const least = leastDrawn();
        mBands[band].held = false;
        mBands[band].done = to;
        if (jobReady())
        {
            runJob(lock);
        }
        else if (leastDrawn() != least)
        {
            mIdle.notify_all(); // the game thread may wait for a mark within what was handed over
        }
    }
}

void GXDrawQueue::draw(Worker& worker, GXDrawTarget& target, u32 from, u32 to, u32 handedOver)
{
    for (u32 i = from; i < to; ++i)
    {
        if (mFault.load(std::memory_order_relaxed) && mFault.exchange(false))
        {
            throw std::bad_alloc();
        }
        Command& command = mCommands[i];
        target.state = &mSnapshots[command.snapshot].state;
        target.resolved = command.textures;
        if (!command.triangles)
        {
            worker.rasteriser.draw(target, command.primitive, mVertices.data() + command.firstVertex,
                                   command.vertexCount);
            continue;
        }
        setUpOrTakeUp(worker, i, handedOver);
        if (command.setUpCount > 0)
        {
            GXTriangleArena::Bin const bin = GXTriangleArena::binOf(command.bins, target.band);
            worker.rasteriser.fill(target, command.setUpTriangles, bin.indices, bin.count);
        }
    }
}

u32 GXDrawQueue::drawLimit()
{
    while (mJobScan < mPublished && mCommands[mJobScan].job == nullptr)
    {
        ++mJobScan;
    }
    return mJobScan;
}

u32 GXDrawQueue::bandToDraw()
{
    u32 const limit = drawLimit();
    u32 best = kBands;
    for (u32 i = 0; i < kBands; ++i)
    {
        Band const& band = mBands[i];
        if (!band.held && band.done < limit && (best == kBands || band.done < mBands[best].done))
        {
            best = i;
        }
    }
    return best;
}

u32 GXDrawQueue::leastDrawn() const
{
    u32 least = UINT32_MAX;
    for (Band const& band : mBands)
    {
        least = std::min(least, band.done);
    }
    return least;
}

bool GXDrawQueue::jobReady()
{
    u32 const limit = drawLimit();
    return !mJobRunning && limit < mPublished && leastDrawn() == limit &&
           std::none_of(std::begin(mBands), std::end(mBands), [](Band const& band) { return band.held; });
}

void GXDrawQueue::runJob(std::unique_lock<std::mutex>& lock)
{
    // Every band is drawn up to the job and none goes past it until it has run: it has the frame
    // buffer to itself, and the worker that runs it sees every band's pixels through the lock.
    u32 const index = mJobScan;
    Command const& command = mCommands[index];
    mJobRunning = true;
    lock.unlock();
    command.job(command.snapshot != UINT32_MAX ? &mSnapshots[command.snapshot].state : nullptr,
                command.jobParameters);
    lock.lock();
    mJobRunning = false;
    for (Band& band : mBands)
    {
        band.done = index + 1;
    }
    mJobScan = index + 1;
    mWork.notify_all();
    mIdle.notify_all();
}

void GXDrawQueue::setUpOrTakeUp(Worker& worker, u32 index, u32 to)
{
    std::atomic_ref<u32> const ready(mCommands[index].setUp);
    while (ready.load(std::memory_order_acquire) == 0)
    {
        u32 next = mSetUpNext.load(std::memory_order_relaxed);
        if (next >= to)
        {
            // Another worker is setting it up: its triangles are set up once, whoever waits.
            ready.wait(0, std::memory_order_acquire);
            return;
        }
        if (mSetUpNext.compare_exchange_weak(next, next + 1, std::memory_order_relaxed))
        {
            setUp(worker, next);
        }
    }
}

void GXDrawQueue::setUp(Worker& worker, u32 index)
{
    Command& command = mCommands[index];
    if (command.triangles)
    {
        worker.arena.beginPrimitive();
        setUpInto(worker, command);
        command.setUpTriangles = worker.arena.triangles();
        command.setUpCount = worker.arena.count();
        command.bins = command.setUpCount > 0 ? worker.arena.bin(kBandShift, kBands) : nullptr;
    }
    std::atomic_ref<u32> const ready(command.setUp);
    ready.store(1, std::memory_order_release);
    ready.notify_all();
}

void GXDrawQueue::setUpInto(Worker& worker, Command const& command)
{
    GXDrawTarget const target{&mSnapshots[command.snapshot].state, mColors, mDepths, command.textures, nullptr,
                              kBandShift, 1, 0};
    worker.rasteriser.setUp(target, command.primitive, mVertices.data() + command.firstVertex, command.vertexCount,
                            worker.arena);
}

void GXDrawQueue::fail(char const* what)
{
    // The game thread may be waiting for this worker: the program ends here, never hangs.
    OSReport("GX: a drawing worker failed (%s); the program ends\n", what);
    std::fflush(stderr);
    std::_Exit(kOSExitFatal);
}

void GXDrawQueue::HostDelete::operator()(Worker* worker) const
{
    worker->~Worker();
    GXHostAllocator<Worker>().deallocate(worker, 1);
}

namespace
{
std::atomic<u64> gGXDrawingAllocations{0};
} // namespace

void gxCountHostAllocation()
{
    gGXDrawingAllocations.fetch_add(1, std::memory_order_relaxed);
}

u64 GXStandInDrawingAllocations()
{
    return gGXDrawingAllocations.load(std::memory_order_relaxed);
}

void gxHostMemoryRefused()
{
    OSFatal("The graphics stand-in's drawing record could not grow.");
    std::abort(); // only a test's exit handler comes back here; the record cannot go on
}

GXDrawQueue& gxDrawQueue()
{
    static GXDrawQueue queue;
    return queue;
}

u64 GXStandInDrawingWorkersCpuNanos()
{
    return gxDrawQueue().workerCpuNanos();
}

u64 GXStandInGameThreadCpuNanos()
{
    return gxDrawQueue().gameThreadCpuNanos();
}

void GXStandInInjectDrawingFault()
{
    gxDrawQueue().injectFault();
}

void GXStandInShutdown()
{
    GXDrawQueue& queue = gxDrawQueue();
    u32 const workers = queue.workers();
    queue.stop();
    u32 const frames = VIStandInShownFrameCount();
    if (frames == 0)
    {
        return;
    }
    auto perFrame = [&](u64 nanos) { return static_cast<double>(nanos) / 1e6 / frames; };
    OSReport("Drawing: %u frames shown; game thread %.2f ms of CPU a frame; %u drawing workers %.2f ms of CPU a "
             "frame together\n",
             frames, perFrame(queue.gameThreadCpuNanos()), workers, perFrame(queue.workerCpuNanos()));
}
