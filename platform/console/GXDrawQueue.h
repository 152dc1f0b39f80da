#pragma once
// The graphics stand-in's drawing workers, which stand in for the graphics processor drawing beside
// the CPU. The game thread records each primitive with the state it is drawn under, its vertices
// and its textures as they were when it was sent; the workers draw what was handed over band by
// band of rows of the embedded frame buffer: a worker takes up a band nobody holds and draws every
// primitive handed over since the band was last drawn, in the order they were recorded, so that
// the pixels do not depend on how many workers there are and a worker the host holds up holds up
// one band only. A primitive of triangles is transformed, set up and sorted into the bands it
// covers once, by whichever worker takes it up first; a band then fills only its own triangles.
// The game thread waits only at finish(): where the console waits for the graphics processor
// (GXDrawDone), before the CPU reads or writes what drawing uses (copies out of the embedded frame
// buffer, texture memory decoded again) and when the record is full. Storage grows only while the workers are idle, so that after
// the first frames nothing is allocated. Work that needs the whole frame buffer drawn up to it (the
// copy to the external frame buffer, the video interface taking the frame to show) is recorded as a
// job: the worker that brings the last band up to it runs it, and no band is drawn past it before
// it has run, so that the game thread goes on recording the next frame while the workers draw,
// copy and show this one.
#include "console/GXContext.h"
#include "console/GXDrawTarget.h"
#include "console/GXHostAllocator.h"
#include "console/GXRasteriser.h"
#include "console/GXState.h"
#include "console/GXTriangleArena.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <sys/types.h>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct GXDecodedTexture;

class GXDrawQueue
{
public:
    GXDrawQueue() = default;
    GXDrawQueue(GXDrawQueue const&) = delete;
    GXDrawQueue& operator=(GXDrawQueue const&) = delete;
    ~GXDrawQueue();

    // Finishes what is recorded and draws from now on with count workers; 0 draws on the game thread.
    void start(u32 count, u32* colors, u32* depths);
    void stop();
    u32 workers() const { return static_cast<u32>(mWorkers.size()); }
    // Records a primitive of count vertices drawn under the state with the textures resolved for it.
    // The state's revision changes whenever the state may have: the record compares and copies the
    // state only then.
    void add(GXState const& state, u64 revision, GXDecodedTexture const* const (&textures)[GX_MAX_TEXMAP],
             GXPrimitive primitive, GXRecordVertex const* vertices, u32 count);
    // Room in the record for the next primitive's count vertices, for them to be decoded in place
    // before add() takes them from there; what is not added is dropped.
    GXRecordVertex* vertexRoom(u32 count);
    // Work run in the record's order once everything recorded before it is drawn, with the state as it
    // stands (or none) and a copy of the bytes of its parameters (at most kMaxJobBytes); on the game
    // thread without workers.
    using Job = void (*)(GXState const* state, void const* parameters);
    static constexpr std::size_t kMaxJobBytes = 64;
    void addJob(GXState const* state, u64 revision, Job job, void const* parameters, std::size_t bytes);
    // Hands what is recorded to the workers.
    void flush();
    // A mark after what is recorded so far (GXSetDrawDone), and waiting until the last mark is drawn
    // (GXWaitDrawDone): what was recorded after it goes on being drawn.
    void setDrawDone();
    void waitDrawDone();
    // Hands it over and waits until it is drawn.
    void finish();
    // Called first by finish(), for draws the stand-in held back to be handed over before the wait.
    void setBeforeFinish(void (*hook)()) { mBeforeFinish = hook; }
    // CPU time the workers have spent so far, and the thread that first started them, in nanoseconds.
    u64 workerCpuNanos() const;
    u64 gameThreadCpuNanos() const;
    // Makes the next draw a worker takes fail, as a failing allocation would: for tests.
    void injectFault() { mFault.store(true); }

private:
    struct Snapshot
    {
        GXState state; // the part drawing reads only: its vertex formats are not kept
    };
    struct Command
    {
        u32 snapshot;
        u32 firstVertex;
        u32 vertexCount;
        GXPrimitive primitive;
        bool triangles; // set up once, then filled; points and lines are drawn whole by every worker
        GXDecodedTexture const* textures[GX_MAX_TEXMAP];
        // Set up: 1 once the triangles below are there, read and written through std::atomic_ref.
        u32 setUp;
        GXRasteriser::Triangle const* setUpTriangles;
        u32 setUpCount;
        u32 const* bins; // of the triangles by band (GXTriangleArena::bin)
        // A job instead of a primitive, with its parameters.
        Job job;
        alignas(8) unsigned char jobParameters[kMaxJobBytes];
    };
    struct Worker
    {
        std::thread thread;
        GXRasteriser rasteriser;
        GXTriangleArena arena; // the triangles this worker set up, cleared by drain()
        u64 cpuNanos = 0;      // under mMutex
    };
    // A band of rows: the commands drawn into it and whether a worker is drawing it, under mMutex.
    struct Band
    {
        u32 done = 0;
        bool held = false;
    };

    void run(u32 index);
    // Draws commands from to to (exclusive), none of them a job, into the target's band; up to
    // handedOver, commands may be set up for other bands.
    void draw(Worker& worker, GXDrawTarget& target, u32 from, u32 to, u32 handedOver);
    // Where the bands stop: the first job not run yet, or the end of what was handed over.
    u32 drawLimit();
    // A band with commands to draw that no worker holds, the furthest behind first; kBands if none.
    u32 bandToDraw();
    // The fewest commands any band has drawn.
    u32 leastDrawn() const;
    // Whether every band has reached a job that nobody runs yet.
    bool jobReady();
    // Runs that job, without the lock, and lets the bands go past it.
    void runJob(std::unique_lock<std::mutex>& lock);
    // The record's snapshot of the state, kept once for the commands recorded under it.
    u32 snapshotOf(GXState const& state, u64 revision);
    // Sets commands up, the next not taken up first, until command index is set up; when another
    // worker took it up and nothing is left to take up, waits for it. to is the end of what was
    // handed over.
    void setUpOrTakeUp(Worker& worker, u32 index, u32 to);
    // Sets command index up into the worker's arena for every worker to fill from.
    void setUp(Worker& worker, u32 index);
    // Sets the command's triangles up into the worker's arena, after its primitive was begun.
    void setUpInto(Worker& worker, Command const& command);
    // Waits for the workers, then empties the record; the workers idle until the next hand-over.
    void drain();
    // Room for one more snapshot, command and count vertices, growing the storage while idle.
    void makeRoom(u32 vertices);
    [[noreturn]] static void fail(char const* what);

    struct HostDelete
    {
        void operator()(Worker* worker) const;
    };
    template <typename T> using HostVector = std::vector<T, GXHostAllocator<T>>;

    HostVector<std::unique_ptr<Worker, HostDelete>> mWorkers;
    u32* mColors = nullptr;
    u32* mDepths = nullptr;
    HostVector<Snapshot> mSnapshots;
    HostVector<Command> mCommands;
    HostVector<GXRecordVertex> mVertices;
    u32 mSnapshotCount = 0;
    u64 mSnapshotRevision = 0; // of the state the last snapshot was compared with
    u32 mCommandCount = 0;
    u32 mVertexCount = 0;
    void (*mBeforeFinish)() = nullptr;
    std::atomic<bool> mFault{false};
    std::atomic<u32> mSetUpNext{0}; // the first command no worker has taken up to set up

    std::mutex mMutex;
    std::condition_variable mWork;
    std::condition_variable mIdle;
    u64 mEpoch = 0;                  // drains so far: a mark of an earlier epoch is drawn
    u64 mDrawDoneEpoch = 0;          // the last mark
    u32 mDrawDoneCommands = 0;
    // Bands of 16 rows over the whole frame buffer, the unit of work of the workers (under mMutex):
    // small enough that a frame's busy parts spread over the workers, large enough that a
    // triangle's rows mostly stay in one.
    static constexpr u32 kBandShift = 4;
    static constexpr u32 kBands = (kGXEfbHeight + (1u << kBandShift) - 1) >> kBandShift;
    Band mBands[kBands];
    u32 mJobScan = 0;       // commands before it hold no job that has not run
    bool mJobRunning = false;
    u32 mPublished = 0; // commands handed over, under mMutex
    bool mStopping = false;
    u64 mStoppedCpuNanos = 0; // of workers stopped before
    pid_t mOwner = 0; // the process that started the workers
    clockid_t mGameClock{};
    bool mGameClockKnown = false;
};

// The stand-in's one queue.
GXDrawQueue& gxDrawQueue();
